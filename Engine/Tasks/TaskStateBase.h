#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

// The completion shared by a task, its awaiters and its completion source. The first completion
// wins; later ones are ignored. Continuations run when it completes: inline when it completes on
// the main thread, otherwise posted to the main-thread queue.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    bool IsCompleted() const { return _completed.load(std::memory_order_acquire); }
    bool IsFaulted() const;

    // Parks a continuation and returns true; returns false without parking when already complete,
    // so the caller continues inline.
    bool TryAddContinuation(std::function<void()> continuation);
    // Runs the continuation on completion, or now when already complete.
    void OnCompleted(std::function<void()> continuation);

    bool TrySetException(std::exception_ptr error);

    // Fire-and-forget: a fault is logged when it happens (or now, if it already has).
    void LogFaultWhenDone();

protected:
    // Stores the outcome through store() and completes, unless already completed.
    template <class Store>
    bool TryComplete(Store&& store)
    {
        std::vector<std::function<void()>> continuations;
        bool logFault = false;
        {
            std::lock_guard lock(_mutex);
            if (_completed.load(std::memory_order_relaxed)) {
                return false;
            }
            store();
            _completed.store(true, std::memory_order_release);
            continuations.swap(_continuations);
            logFault = _logFault && _error;
        }
        if (logFault) {
            LogFault();
        }
        Dispatch(continuations);
        return true;
    }

    // Rethrows the stored fault, if any. Only called once complete.
    void RethrowIfFaulted() const;
    // Throws when read before completion: results are only read once the task is done.
    void RequireCompleted() const;

private:
    static void Dispatch(std::vector<std::function<void()>>& continuations);
    void LogFault() const;

    mutable std::mutex _mutex;
    std::atomic<bool> _completed{false};
    std::exception_ptr _error;
    bool _logFault = false;
    std::vector<std::function<void()>> _continuations;
};

} // namespace Engine
