#pragma once

#include "Engine/Tasks/TaskAwaiter.h"
#include "Engine/Tasks/TaskPromise.h"
#include "Engine/Tasks/TaskState.h"

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

// An asynchronous service call. A coroutine returning Task<T> starts at once and runs up to its
// first wait inside the call; every co_await in it (and in any coroutine awaiting it) continues
// on the main thread. A task is a shared handle: copies observe the same outcome, and any number
// of coroutines may await it.
//
// Coroutine lambdas must not capture by reference anything that dies before the task ends; pass
// what the body needs as parameters (they live in the frame).
template <class T = void>
class Task {
public:
    using promise_type = TaskPromise<T>;

    // An empty task: no call behind it. Awaiting it is a programming error.
    Task() = default;
    explicit Task(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}

    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value)
    {
        auto state = std::make_shared<TaskState<T>>();
        state->TrySetResult(std::move(value));
        return Task(std::move(state));
    }

    static Task Completed()
        requires std::is_void_v<T>
    {
        auto state = std::make_shared<TaskState<T>>();
        state->TrySetResult();
        return Task(std::move(state));
    }

    static Task FromException(std::exception_ptr error)
    {
        auto state = std::make_shared<TaskState<T>>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return State().IsCompleted(); }
    bool IsFaulted() const { return State().IsFaulted(); }

    // The result of a completed task, or its fault rethrown; throws std::logic_error before completion.
    T GetResult() const
    {
        if constexpr (std::is_void_v<T>) {
            State().Result();
        } else {
            return State().Result();
        }
    }

    // Lets the task run on unobserved; a fault escaping it is logged, never lost.
    void Forget() const { State().LogFaultWhenDone(); }

    // Runs the callback on completion (on the main thread, like an awaiter), or now when complete.
    void OnCompleted(std::function<void()> callback) const { State().OnCompleted(std::move(callback)); }

    TaskAwaiter<T> operator co_await() const
    {
        State();
        return TaskAwaiter<T>(_state);
    }

    friend bool operator==(const Task& left, const Task& right) { return left._state == right._state; }

private:
    TaskState<T>& State() const
    {
        if (_state == nullptr) {
            throw std::logic_error("empty task used");
        }
        return *_state;
    }

    std::shared_ptr<TaskState<T>> _state;
};

} // namespace Engine
