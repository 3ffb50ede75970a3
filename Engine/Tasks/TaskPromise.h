#pragma once

#include "Engine/Tasks/TaskState.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace Engine {

template <class T>
class Task;

// Tasks start eagerly: the body runs inside the call up to its first wait. The frame frees itself
// when the body ends; the outcome lives on in the shared state, so a task nobody keeps still runs
// to its end.
template <class T>
class TaskPromiseBase {
public:
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) noexcept
        {
            Promise::Finish(handle);
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { _error = std::current_exception(); }

    Task<T> get_return_object() { return Task<T>(_state); }

protected:
    std::shared_ptr<TaskState<T>> _state = std::make_shared<TaskState<T>>();
    std::exception_ptr _error;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    void return_value(T value) { _value.emplace(std::move(value)); }

    // The frame is destroyed before the state completes, so continuations never see a live frame.
    static void Finish(std::coroutine_handle<TaskPromise> handle) noexcept
    {
        TaskPromise& promise = handle.promise();
        std::shared_ptr<TaskState<T>> state = std::move(promise._state);
        std::exception_ptr error = promise._error;
        if (error) {
            handle.destroy();
            state->TrySetException(error);
            return;
        }
        T value = std::move(*promise._value);
        handle.destroy();
        state->TrySetResult(std::move(value));
    }

private:
    std::optional<T> _value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    void return_void() noexcept {}

    static void Finish(std::coroutine_handle<TaskPromise> handle) noexcept
    {
        TaskPromise& promise = handle.promise();
        std::shared_ptr<TaskState<void>> state = std::move(promise._state);
        std::exception_ptr error = promise._error;
        handle.destroy();
        if (error) {
            state->TrySetException(error);
        } else {
            state->TrySetResult();
        }
    }
};

} // namespace Engine
