#pragma once

#include "Engine/Component.h"

namespace Kelvaro::Core {
class GameData;
class GameState;
}

namespace Kelvaro::UI {

// The current level's number, name, goal and progress fill.
class LevelBarController : public Engine::Component {
public:
    void Bind(const Core::GameState& state, const Core::GameData& data);
};

} // namespace Kelvaro::UI
