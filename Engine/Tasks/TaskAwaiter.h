#pragma once

#include "Engine/Tasks/TaskState.h"

#include <coroutine>
#include <memory>

namespace Engine {

// co_await on a task: a finished task continues inline; otherwise the awaiting coroutine resumes
// on the main thread once the task completes. A fault is rethrown in every awaiter.
template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}

    bool await_ready() const noexcept { return _state->IsCompleted(); }

    bool await_suspend(std::coroutine_handle<> awaiting)
    {
        return _state->TryAddContinuation([awaiting] { awaiting.resume(); });
    }

    decltype(auto) await_resume() const
    {
        if constexpr (std::is_void_v<T>) {
            _state->Result();
        } else {
            return T(_state->Result());
        }
    }

private:
    std::shared_ptr<TaskState<T>> _state;
};

} // namespace Engine
