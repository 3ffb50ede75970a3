/*
 * Awaiting a handle registers the routine as a waiter on the named one, unless that has already
 * ended.
 */
#include "Engine/Routines/RoutineHandle.h"

#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

bool RoutineHandle::Park(const std::shared_ptr<RoutineState>& routine) const
{
    return RoutineScheduler::Get().ParkOnRoutine(routine, _state);
}

} // namespace Engine
