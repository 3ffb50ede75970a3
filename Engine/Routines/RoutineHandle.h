#pragma once

#include "Engine/Routines/RoutineState.h"

#include <memory>

namespace Engine {

// Names one started routine. Empty when the start was refused. `co_await handle` inside another
// routine waits until this one ends in any way: finished, stopped, or its host gone.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool IsRunning() const { return _state != nullptr && !_state->finished; }
    explicit operator bool() const { return _state != nullptr; }
    const std::shared_ptr<RoutineState>& State() const { return _state; }

    bool IsReady() const { return !IsRunning(); }
    bool Park(const std::shared_ptr<RoutineState>& routine) const;

    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    std::shared_ptr<RoutineState> _state;
};

} // namespace Engine
