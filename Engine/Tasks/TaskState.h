#pragma once

#include "Engine/Tasks/TaskStateBase.h"

#include <optional>
#include <utility>

namespace Engine {

// A task's completion together with its result.
template <class T>
class TaskState : public TaskStateBase {
public:
    bool TrySetResult(T value)
    {
        return TryComplete([&] { _value.emplace(std::move(value)); });
    }

    // The result, or the fault rethrown. Only once complete.
    const T& Result() const
    {
        RequireCompleted();
        RethrowIfFaulted();
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult()
    {
        return TryComplete([] {});
    }

    void Result() const
    {
        RequireCompleted();
        RethrowIfFaulted();
    }
};

} // namespace Engine
