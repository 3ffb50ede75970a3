/*
 * Parks the routine in the scheduler's end-of-frame list; true means it stays suspended.
 */
#include "Engine/Routines/WaitForEndOfFrame.h"

#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

bool WaitForEndOfFrame::Park(const std::shared_ptr<RoutineState>& routine) const
{
    RoutineScheduler::Get().ParkEndOfFrame(routine);
    return true;
}

} // namespace Engine
