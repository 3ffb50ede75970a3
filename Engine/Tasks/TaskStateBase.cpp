/*
 * Settles the race between completing a task and attaching continuations to it. Both happen under
 * one mutex, so a continuation is either parked before completion and passed to Dispatch, or
 * refused and left to the caller to run. Faults are stored as exception pointers, to be rethrown
 * to readers or logged for forgotten tasks.
 */
#include "Engine/Tasks/TaskStateBase.h"

#include "Engine/Base/Log.h"
#include "Engine/Tasks/MainThreadQueue.h"

#include <stdexcept>

namespace Engine {

namespace {

void RunLogged(const std::function<void()>& continuation)
{
    Log::Guarded(continuation, "[Task] a continuation threw a non-standard exception");
}

} // namespace

bool TaskStateBase::IsFaulted() const
{
    std::lock_guard lock(_mutex);
    return _completed.load(std::memory_order_relaxed) && _error != nullptr;
}

bool TaskStateBase::TryAddContinuation(std::function<void()> continuation)
{
    std::lock_guard lock(_mutex);
    if (_completed.load(std::memory_order_relaxed)) {
        return false;
    }
    _continuations.push_back(std::move(continuation));
    return true;
}

void TaskStateBase::OnCompleted(std::function<void()> continuation)
{
    // Passes a copy, because the original is still needed when parking is refused; it then runs on
    // the calling thread.
    if (!TryAddContinuation(continuation)) {
        RunLogged(continuation);
    }
}

bool TaskStateBase::TrySetException(std::exception_ptr error)
{
    return TryComplete([&] { _error = std::move(error); });
}

void TaskStateBase::LogFaultWhenDone()
{
    {
        std::lock_guard lock(_mutex);
        if (!_completed.load(std::memory_order_relaxed)) {
            // TryComplete reads this flag under the same mutex, so a later fault is logged there.
            _logFault = true;
            return;
        }
        if (_error == nullptr) {
            return;
        }
    }
    LogFault();
}

void TaskStateBase::RethrowIfFaulted() const
{
    std::lock_guard lock(_mutex);
    if (_error) {
        std::rethrow_exception(_error);
    }
}

void TaskStateBase::RequireCompleted() const
{
    if (!IsCompleted()) {
        throw std::logic_error("task result read before the task completed");
    }
}

void TaskStateBase::Dispatch(std::vector<std::function<void()>>& continuations)
{
    if (MainThreadQueue::IsMainThread()) {
        for (const auto& continuation : continuations) {
            // Runs without the state's mutex, which a continuation needs when it reads the result.
            RunLogged(continuation);
        }
        return;
    }
    for (auto& continuation : continuations) {
        MainThreadQueue::Post(std::move(continuation));
    }
}

void TaskStateBase::LogFault() const
{
    // Reads the error without locking: both callers arrive after completion, when it no longer
    // changes.
    Log::Exception(_error, "[Task] a fire-and-forget task failed with a non-standard exception");
}

} // namespace Engine
