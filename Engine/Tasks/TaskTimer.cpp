#include "Engine/Tasks/TaskTimer.h"

#include "Engine/Tasks/ActionThreads.h"

#include <utility>

namespace Engine {

void TaskTimer::Schedule(std::chrono::steady_clock::time_point due, std::function<void()> action)
{
    // Leaked on purpose: the detached thread may still use it while the process exits.
    static ActionThreads* timer = new ActionThreads(1, "[TaskTimer] a timed action threw a non-standard exception");
    timer->Schedule(due, std::move(action));
}

} // namespace Engine
