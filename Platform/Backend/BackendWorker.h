#pragma once

#include "Engine/Tasks/Task.h"
#include "Engine/Tasks/TaskCompletionSource.h"
#include "Engine/Tasks/Tasks.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Platform::Backend {

// The backend client's own thread. Calls run there one after another, so the game's frame never
// waits on the network; a task completes there and its awaiters continue on the main thread.
// Auth state changes are raised on this thread too.
class BackendWorker {
public:
    BackendWorker();
    // Lets the queued work finish on its own; never waits for it.
    ~BackendWorker();
    BackendWorker(const BackendWorker&) = delete;
    BackendWorker& operator=(const BackendWorker&) = delete;

    template <class Work, class T = std::invoke_result_t<Work&>>
    Engine::Task<T> Run(Work work)
    {
        Engine::TaskCompletionSource<T> source;
        Post([source, work = std::move(work)]() mutable { Engine::Tasks::Complete(source, work); });
        return source.GetTask();
    }

    // True on the worker's own thread.
    bool IsWorkerThread() const;

    // Runs the job on the worker once the delay has passed; dropped when the worker stops first.
    void PostAfter(std::chrono::milliseconds delay, std::function<void()> job);

private:
    struct Queue;
    void Post(std::function<void()> job);

    std::shared_ptr<Queue> _queue;
};

} // namespace Platform::Backend
