/*
 * Hands the routine to the scheduler's end-of-frame parking and always returns true.
 */
#include "Engine/WaitForEndOfFrame.h"

#include "Engine/RoutineScheduler.h"

namespace Engine {

bool WaitForEndOfFrame::Park(const std::shared_ptr<RoutineState>& routine) const
{
    RoutineScheduler::Get().ParkEndOfFrame(routine);
    return true;
}

} // namespace Engine
