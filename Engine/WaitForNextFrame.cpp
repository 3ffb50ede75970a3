/*
 * Hands the routine to the scheduler's next-frame parking and always returns true.
 */
#include "Engine/WaitForNextFrame.h"

#include "Engine/RoutineScheduler.h"

namespace Engine {

bool WaitForNextFrame::Park(const std::shared_ptr<RoutineState>& routine) const
{
    RoutineScheduler::Get().ParkNextFrame(routine);
    return true;
}

} // namespace Engine
