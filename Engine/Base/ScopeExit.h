#pragma once

#include <utility>

namespace Engine {

// Runs an action when the scope it stands in ends, by return, by exception or at the end of a
// coroutine frame.
template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : _action(std::move(action)) {}
    ~ScopeExit() { _action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action _action;
};

} // namespace Engine
