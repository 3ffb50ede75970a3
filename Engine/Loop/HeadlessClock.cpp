#include "Engine/Loop/HeadlessClock.h"

namespace Engine {

double HeadlessClock::NextFrameDelta()
{
    ++_frames;
    return _step;
}

// Counted in whole steps rather than summed, so long runs do not drift.
double HeadlessClock::SecondsSinceStart() const { return static_cast<double>(_frames) * _step; }

} // namespace Engine
