#pragma once

#include "Engine/Tasks/Task.h"
#include "Engine/Tasks/TaskState.h"

#include <exception>
#include <memory>
#include <utility>

namespace Engine {

// Adapts a callback-style source to a task. Complete it from any thread; the first completion
// wins and later ones are ignored (Try* report whether this call won).
template <class T = void>
class TaskCompletionSource {
public:
    Engine::Task<T> GetTask() const { return Engine::Task<T>(_state); }
    bool IsCompleted() const { return _state->IsCompleted(); }

    void SetResult(T value) { TrySetResult(std::move(value)); }
    bool TrySetResult(T value) { return _state->TrySetResult(std::move(value)); }

    void SetException(std::exception_ptr error) { TrySetException(std::move(error)); }
    bool TrySetException(std::exception_ptr error) { return _state->TrySetException(std::move(error)); }

private:
    std::shared_ptr<TaskState<T>> _state = std::make_shared<TaskState<T>>();
};

template <>
class TaskCompletionSource<void> {
public:
    Engine::Task<void> GetTask() const { return Engine::Task<void>(_state); }
    bool IsCompleted() const { return _state->IsCompleted(); }

    void SetResult() { TrySetResult(); }
    bool TrySetResult() { return _state->TrySetResult(); }

    void SetException(std::exception_ptr error) { TrySetException(std::move(error)); }
    bool TrySetException(std::exception_ptr error) { return _state->TrySetException(std::move(error)); }

private:
    std::shared_ptr<TaskState<void>> _state = std::make_shared<TaskState<void>>();
};

} // namespace Engine
