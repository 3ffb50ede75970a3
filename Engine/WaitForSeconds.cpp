/*
 * Parks the routine until an absolute scaled time, counted from the Park call rather than from
 * construction.
 */
#include "Engine/WaitForSeconds.h"

#include "Engine/RoutineScheduler.h"
#include "Engine/Time.h"

namespace Engine {

bool WaitForSeconds::Park(const std::shared_ptr<RoutineState>& routine) const
{
    RoutineScheduler::Get().ParkScaled(routine, Time::ScaledTimeAsDouble() + _seconds);
    return true;
}

} // namespace Engine
