/*
 * Turns the delay into an absolute due time on the scaled clock, fixed when the wait begins.
 */
#include "Engine/Routines/WaitForSeconds.h"

#include "Engine/Routines/RoutineScheduler.h"
#include "Engine/Loop/Time.h"

namespace Engine {

bool WaitForSeconds::Park(const std::shared_ptr<RoutineState>& routine) const
{
    RoutineScheduler::Get().ParkScaled(routine, Time::ScaledTimeAsDouble() + _seconds);
    return true;
}

} // namespace Engine
