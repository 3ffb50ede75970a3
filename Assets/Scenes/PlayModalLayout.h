#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Transform.h"

namespace Kelvaro::Gameplay {
class GameManager;
}

namespace Kelvaro::Scenes {

// What the "Play" screen shows above the board: the payout banner, the level-up modal and the
// game-over modal, each wired into the game manager.
class PlayModalLayout {
public:
    static void Build(const Engine::Ref<Engine::Transform>& root, const Engine::Ref<Gameplay::GameManager>& gameManager);
};

} // namespace Kelvaro::Scenes
