/*
 * Runs actions at a given steady-clock time on one background thread, started on first use.
 * Schedule stores the action in a time-ordered map under the mutex and wakes the thread, which
 * sleeps until the earliest entry is due, takes it out and runs it with the mutex released.
 * Actions run one after another, so a slow one delays those behind it.
 */
#include "Engine/TaskTimer.h"

#include "Engine/Log.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace Engine {

namespace {

class Timer {
public:
    using Clock = std::chrono::steady_clock;

    Timer()
    {
        std::thread([this] { Work(); }).detach();
    }

    void Schedule(Clock::time_point due, std::function<void()> action)
    {
        {
            std::lock_guard lock(_mutex);
            // The counter keeps keys unique: two actions due at the same time t get (t, 4) and (t,
            // 5), so neither is dropped and they run in scheduling order.
            _due.emplace(std::make_pair(due, _nextOrder++), std::move(action));
        }
        _wake.notify_one();
    }

private:
    void Work()
    {
        std::unique_lock lock(_mutex);
        for (;;) {
            if (_due.empty()) {
                _wake.wait(lock);
                continue;
            }
            const auto first = _due.begin();
            if (Clock::now() < first->first.first) {
                // The wait can end early, on a new entry or spuriously, so the loop looks up the
                // earliest entry again.
                _wake.wait_until(lock, first->first.first);
                continue;
            }
            std::function<void()> action = std::move(first->second);
            _due.erase(first);
            // An action may call Schedule itself, which would deadlock if the mutex were still
            // held.
            lock.unlock();
            Run(action);
            lock.lock();
        }
    }

    static void Run(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const std::exception& error) {
            Log::Exception(error);
        } catch (...) {
            Log::Error("[TaskTimer] a timed action threw a non-standard exception");
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> _due;
    std::uint64_t _nextOrder = 0;
};

Timer& TheOneTimer()
{
    // Leaked on purpose: the detached thread may still use it while the process exits.
    static Timer* timer = new Timer();
    return *timer;
}

} // namespace

void TaskTimer::Schedule(std::chrono::steady_clock::time_point due, std::function<void()> action)
{
    TheOneTimer().Schedule(due, std::move(action));
}

} // namespace Engine
