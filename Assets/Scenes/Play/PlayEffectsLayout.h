#pragma once

#include "Engine/Objects/Ref.h"
#include "Scenes/Play/PlayBoardLayout.h"

namespace Kelvaro::Gameplay {
class GameManager;
}

namespace Kelvaro::Scenes {

// The feedback part of the "Play" screen: the board effects, pulsing the board frame with a
// danger border over it, the coin flights on the fly layer into the HUD's coin counter, and the game
// manager's popup banners. Built after the board and the HUD, whose objects it wires.
class PlayEffectsLayout {
public:
    static void Build(const PlayBoardLayout::Parts& board, const Engine::Ref<Gameplay::GameManager>& gameManager);
};

} // namespace Kelvaro::Scenes
