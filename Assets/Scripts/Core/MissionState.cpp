/*
 * Treats a mission as done at its goal and beyond, so overshooting still counts.
 */
#include "Core/MissionState.h"

namespace Kelvaro::Core {

bool MissionState::Done() const
{
    return Current >= Goal;
}

} // namespace Kelvaro::Core
