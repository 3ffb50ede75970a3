#pragma once

#include "Engine/Tween/Tween.h"

namespace Kelvaro::Effects {

// A short slow-motion beat for big clears: the global time scale dips below 1 and comes back to exactly 1
// within 0.34 s of real time. The only writer of the time scale; a new beat replaces a running one.
class SlowMoBeat {
public:
    SlowMoBeat() = delete;

    // magnitude is clamped to 0..1; 0.01 or less starts nothing.
    static void Pulse(float magnitude);

private:
    static Engine::Tween _activeTween;
};

} // namespace Kelvaro::Effects
