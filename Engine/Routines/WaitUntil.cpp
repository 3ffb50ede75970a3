/*
 * Parks the routine with its own copy of the condition, for later frame passes to test.
 */
#include "Engine/Routines/WaitUntil.h"

#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

bool WaitUntil::Park(const std::shared_ptr<RoutineState>& routine) const
{
    RoutineScheduler::Get().ParkCondition(routine, _condition);
    return true;
}

} // namespace Engine
