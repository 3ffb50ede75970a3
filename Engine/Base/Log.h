#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Lines go to stderr; any thread may write, and every subscriber hears every
// line on the thread that wrote it, so subscribers must be thread-safe themselves.
class Log {
public:
    using Listener = std::function<void(LogLevel level, const std::string& message, const std::string& stackTrace)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Logs an error with the exception's message and the stack trace of the caller.
    static void Exception(const std::exception& error);
    // Logs a caught fault: a standard exception as above, anything else as the error line `otherwise`.
    static void Exception(std::exception_ptr error, std::string_view otherwise);
    // Runs the action; what it throws is logged as above instead of escaping.
    static void Guarded(const std::function<void()>& action, std::string_view otherwise);
    // The message of a caught fault: a standard exception's what(), else "unknown exception".
    static std::string MessageOf(const std::exception_ptr& error);
    static void Write(LogLevel level, std::string_view message, std::string_view stackTrace = {});

    static int Subscribe(Listener listener);
    static void Unsubscribe(int subscription);

    // Tests silence stderr to keep their output readable; subscribers still hear every line.
    static void SetEchoToStderr(bool echo);

    static std::string CurrentStackTrace();

    // Text from outside the program made safe to put in a line: control characters dropped, cut
    // at maxLength bytes with "…" after it, so it can neither forge lines nor flood the log.
    static std::string Printable(std::string_view outsideText, std::size_t maxLength = 200);
};

} // namespace Engine
