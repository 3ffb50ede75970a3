/*
 * Parks the routine until an absolute unscaled time, so the wait is measured apart from scaled
 * time.
 */
#include "Engine/WaitForSecondsRealtime.h"

#include "Engine/RoutineScheduler.h"
#include "Engine/Time.h"

namespace Engine {

bool WaitForSecondsRealtime::Park(const std::shared_ptr<RoutineState>& routine) const
{
    RoutineScheduler::Get().ParkUnscaled(routine, Time::UnscaledTimeAsDouble() + _seconds);
    return true;
}

} // namespace Engine
