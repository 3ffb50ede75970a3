/*
 * Measures frame times with the steady clock, which does not jump when the system time is set; the
 * first delta counts from construction.
 */
#include "Engine/Loop/RealClock.h"

namespace Engine {

RealClock::RealClock() : _start(Clock::now()), _lastFrame(_start) {}

double RealClock::NextFrameDelta()
{
    const Clock::time_point now = Clock::now();
    const double delta = std::chrono::duration<double>(now - _lastFrame).count();
    _lastFrame = now;
    return delta;
}

double RealClock::SecondsSinceStart() const { return std::chrono::duration<double>(Clock::now() - _start).count(); }

} // namespace Engine
