/*
 * Destroys coroutine frames that were never handed to the scheduler, and starts an awaited routine
 * on the waiting one's host.
 */
#include "Engine/Routines/Routine.h"

#include "Engine/Objects/Component.h"
#include "Engine/Base/Log.h"
#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (_frame) {
            _frame.destroy();
        }
        _frame = std::exchange(other._frame, {});
    }
    return *this;
}

// A routine that was made but never started still owns its frame.
Routine::~Routine()
{
    if (_frame) {
        _frame.destroy();
    }
}

bool Routine::Park(const std::shared_ptr<RoutineState>& routine)
{
    Component* host = routine->host.Get();
    if (host == nullptr) {
        return false;
    }
    const RoutineHandle nested = host->StartRoutine(std::move(*this));
    // The nested routine may already have ended in its first step; false then lets the outer one
    // go on.
    if (!nested.IsRunning()) {
        return false;
    }
    RoutineScheduler& scheduler = RoutineScheduler::Get();
    scheduler.AddNested(routine, nested.State());
    return scheduler.ParkOnRoutine(routine, nested.State());
}

// The exception stops here: the coroutine reaches its final suspend, so the scheduler finishes it
// and releases its waiters as usual.
void Routine::promise_type::unhandled_exception()
{
    Log::Exception(std::current_exception(), "Unknown exception in a routine");
}

} // namespace Engine
