#pragma once

#include "Engine/Component.h"

namespace Kelvaro::Effects {

// A short slow-motion beat of the global time scale.
class SlowMoBeat : public Engine::Component {
public:
    static void Pulse(float magnitude);
};

} // namespace Kelvaro::Effects
