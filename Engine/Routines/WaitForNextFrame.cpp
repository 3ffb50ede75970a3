/*
 * Parks the routine in the scheduler's next-frame list; true means it stays suspended.
 */
#include "Engine/Routines/WaitForNextFrame.h"

#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

bool WaitForNextFrame::Park(const std::shared_ptr<RoutineState>& routine) const
{
    RoutineScheduler::Get().ParkNextFrame(routine);
    return true;
}

} // namespace Engine
