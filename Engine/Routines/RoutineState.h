#pragma once

#include "Engine/Objects/Ref.h"

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Component;

// The book-keeping of one started routine, shared by its host, its handles and the scheduler
// lists it is parked in.
struct RoutineState {
    std::coroutine_handle<> frame;
    Ref<Component> host;
    // Bumped on every resume and at the end, so a stale entry in a wait list is recognised.
    std::uint64_t ticket = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    // Routines waiting for this one to end.
    std::vector<std::weak_ptr<RoutineState>> waiters;
    // Routines this one started by awaiting a routine value: they end with it.
    std::vector<std::weak_ptr<RoutineState>> nested;
};

} // namespace Engine
