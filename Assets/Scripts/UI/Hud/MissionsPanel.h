#pragma once

#include "Engine/Objects/Component.h"
#include "UI/Hud/MissionRow.h"

#include <vector>

namespace Kelvaro::Core {
class GameState;
}

namespace Kelvaro::UI {

// One row per mission of the state, in display order.
class MissionsPanel : public Engine::Component {
public:
    // --- Set in the scene ---
    std::vector<MissionRow> rows;

    void Bind(const Core::GameState& state);
};

} // namespace Kelvaro::UI
