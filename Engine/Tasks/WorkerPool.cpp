#include "Engine/Tasks/WorkerPool.h"

#include "Engine/Tasks/ActionThreads.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace Engine {

void WorkerPool::Enqueue(std::function<void()> action)
{
    // Leaked on purpose: detached workers may still use it while the process exits.
    static ActionThreads* pool = new ActionThreads(std::clamp(std::thread::hardware_concurrency(), 2u, 4u),
                                                   "[WorkerPool] work threw a non-standard exception");
    pool->Enqueue(std::move(action));
}

} // namespace Engine
