/*
 * Sends each log line to stderr and to the subscribed listeners. The level functions and both
 * Exception forms end in Write, which echoes first and then calls listeners in order of
 * subscription. Listeners, the subscription counter and the echo switch live in one shared hub.
 * Printable stands apart: callers apply it themselves to text before logging it.
 */
#include "Engine/Base/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <map>
#include <mutex>

namespace Engine {

namespace {

struct LogHub {
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextSubscription = 1;
    // Atomic because Write reads it without taking the mutex, which guards the listeners and the
    // counter.
    std::atomic<bool> echo{true};
};

// Never destroyed: worker threads may still log while the process exits.
LogHub& Hub()
{
    static LogHub* hub = new LogHub;
    return *hub;
}

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Exception(const std::exception& error)
{
    // The trace shows where the exception is logged, not where it was thrown.
    Write(LogLevel::Error, error.what(), CurrentStackTrace());
}

void Log::Exception(std::exception_ptr error, std::string_view otherwise)
{
    // Rethrowing a null pointer is undefined, so no fault means no line.
    if (!error) {
        return;
    }
    try {
        // Rethrowing is how the object behind an exception_ptr is reached and its type told apart.
        std::rethrow_exception(error);
    } catch (const std::exception& standard) {
        Exception(standard);
    } catch (...) {
        Error(otherwise);
    }
}

void Log::Guarded(const std::function<void()>& action, std::string_view otherwise)
{
    try {
        action();
    } catch (...) {
        Exception(std::current_exception(), otherwise);
    }
}

// The pointer must hold an exception, since it is rethrown without a null test.
std::string Log::MessageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& standard) {
        return standard.what();
    } catch (...) {
        return "unknown exception";
    }
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stackTrace)
{
    LogHub& hub = Hub();
    // Owned copies give fprintf the terminating zero that a string_view may lack, and listeners
    // the string references they take.
    const std::string text(message);
    const std::string trace(stackTrace);
    if (hub.echo.load()) {
        std::fprintf(stderr, "%s: %s\n%s", LevelName(level), text.c_str(), trace.c_str());
    }
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(hub.mutex);
        // Copied under the lock but called after its release, so a listener may itself log,
        // subscribe or unsubscribe without deadlock. One removed in between can still receive this
        // line.
        listeners = hub.listeners;
    }
    for (const auto& [id, listener] : listeners) {
        listener(level, text, trace);
    }
}

int Log::Subscribe(Listener listener)
{
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    const int id = hub.nextSubscription++;
    hub.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::Unsubscribe(int subscription)
{
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    hub.listeners.erase(subscription);
}

void Log::SetEchoToStderr(bool echo) { Hub().echo.store(echo); }

std::string Log::CurrentStackTrace()
{
    void* frames[48];
    const int count = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, count);
    std::string trace;
    if (symbols == nullptr) {
        return trace;
    }
    // Frame 0 is this function itself.
    for (int i = 1; i < count; ++i) {
        trace += "  at ";
        trace += symbols[i];
        trace += '\n';
    }
    // backtrace_symbols allocates one block for the array and its strings, so a single free
    // releases both.
    std::free(symbols);
    return trace;
}

std::string Log::Printable(std::string_view outsideText, std::size_t maxLength)
{
    std::string printable;
    for (char c : outsideText) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, which keeps UTF-8 text whole. Dropped bytes do not count
        // towards maxLength.
        if (byte < 0x20 || byte == 0x7F) {
            continue;
        }
        // Reached only when another printable byte is waiting, so text of exactly maxLength bytes
        // gets no ellipsis.
        if (printable.size() == maxLength) {
            // Back off to a character boundary so the cut never splits a UTF-8 sequence.
            while (!printable.empty() && (static_cast<unsigned char>(printable.back()) & 0xC0) == 0x80) {
                printable.pop_back();
            }
            // With its continuation bytes gone, the lead byte must go too, or it would stand alone
            // as invalid UTF-8.
            if (!printable.empty() && static_cast<unsigned char>(printable.back()) >= 0xC0) {
                printable.pop_back();
            }
            return printable + "\u2026";
        }
        printable += c;
    }
    return printable;
}

} // namespace Engine
