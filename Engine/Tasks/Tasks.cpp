#include "Engine/Tasks/Tasks.h"

#include "Engine/Tasks/TaskTimer.h"

#include <algorithm>
#include <chrono>

namespace Engine {

Task<void> Tasks::Delay(double seconds)
{
    if (!(seconds > 0.0)) {
        return Task<void>::Completed();
    }
    // A year bounds the wait so that huge or infinite values cannot overflow the clock.
    constexpr double longestWait = 365.0 * 24 * 3600;
    seconds = std::min(seconds, longestWait);
    TaskCompletionSource<void> source;
    const auto due = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    TaskTimer::Schedule(due, [source]() mutable { source.TrySetResult(); });
    return source.GetTask();
}

} // namespace Engine
