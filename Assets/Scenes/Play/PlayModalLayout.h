#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Transform.h"
#include "Engine/UI/RectTransform.h"

namespace Kelvaro::Gameplay {
class GameManager;
}

namespace Kelvaro::Scenes {

// What the "Play" screen shows above the board: the payout banner, then the fly layer of popups,
// coin flights and confetti, then the level-up and game-over modals over all of it, each wired
// into the game manager.
class PlayModalLayout {
public:
    static void Build(const Engine::Ref<Engine::Transform>& root, const Engine::Ref<Engine::RectTransform>& flyLayer,
                      const Engine::Ref<Gameplay::GameManager>& gameManager);
};

} // namespace Kelvaro::Scenes
