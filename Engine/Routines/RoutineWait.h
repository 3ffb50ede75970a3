#pragma once

#include <concepts>
#include <memory>

namespace Engine {

struct RoutineState;

// What a routine may co_await: the engine's waits (WaitForNextFrame, WaitForSeconds,
// WaitForSecondsRealtime, WaitForEndOfFrame, WaitUntil), a RoutineHandle, or a Routine value.
// Each wait parks the routine in the scheduler rather than handing its frame to someone else,
// so a stopped routine can never be resumed from outside.
template <typename T>
concept RoutineWait = requires(T wait, const std::shared_ptr<RoutineState>& routine) {
    { wait.IsReady() } -> std::same_as<bool>;
    // Returns false when the routine goes on at once.
    { wait.Park(routine) } -> std::same_as<bool>;
};

} // namespace Engine
