#pragma once

#include "Core/JackpotTier.h"
#include "Engine/Component.h"

namespace Kelvaro::Core {
class GameState;
}

namespace Kelvaro::UI {

// The ladder of the four jackpot meters.
class JackpotLadderController : public Engine::Component {
public:
    void Bind(const Core::GameState& state);
    // A short scale pulse on every pill of that meter; the caller does not wait.
    void PulseTier(Core::JackpotTier tier);
};

} // namespace Kelvaro::UI
