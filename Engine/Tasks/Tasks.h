#pragma once

#include "Engine/Tasks/Task.h"
#include "Engine/Tasks/TaskCompletionSource.h"
#include "Engine/Tasks/WorkerPool.h"

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace Engine {

// Starting points for tasks that do not come from a coroutine body.
class Tasks {
public:
    // Runs the work on a worker thread of the default scheduler. The task completes there, so its
    // awaiters continue at the next drain of the main-thread queue. A throw faults the task.
    template <class Work, class T = std::invoke_result_t<Work&>>
    static Task<T> RunOnWorker(Work work)
    {
        TaskCompletionSource<T> source;
        WorkerPool::Enqueue([source, work = std::move(work)]() mutable { Complete(source, work); });
        return source.GetTask();
    }

    // Completes after the given real time, on the timer thread; zero or less is already complete.
    // For stand-ins of outside services that answer after a latency.
    static Task<void> Delay(double seconds);

    // Runs the work and completes the source with its result, or with what it threw. For runners
    // of their own (a service's dedicated thread).
    template <class T, class Work>
    static void Complete(TaskCompletionSource<T>& source, Work& work)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                source.TrySetResult();
            } else {
                source.TrySetResult(work());
            }
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
    }
};

} // namespace Engine
