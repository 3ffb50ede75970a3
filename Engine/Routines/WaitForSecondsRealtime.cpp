/*
 * Turns the delay into an absolute due time on the unscaled clock, fixed when the wait begins.
 */
#include "Engine/Routines/WaitForSecondsRealtime.h"

#include "Engine/Routines/RoutineScheduler.h"
#include "Engine/Loop/Time.h"

namespace Engine {

bool WaitForSecondsRealtime::Park(const std::shared_ptr<RoutineState>& routine) const
{
    RoutineScheduler::Get().ParkUnscaled(routine, Time::UnscaledTimeAsDouble() + _seconds);
    return true;
}

} // namespace Engine
