#pragma once

#include "Engine/Component.h"

namespace Kelvaro::Core {
class GameState;
}

namespace Kelvaro::UI {

// One row per mission of the state.
class MissionsPanel : public Engine::Component {
public:
    void Bind(const Core::GameState& state);
};

} // namespace Kelvaro::UI
