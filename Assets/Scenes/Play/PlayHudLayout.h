#pragma once

#include "Engine/Objects/Ref.h"
#include "Scenes/Play/PlayBoardLayout.h"

namespace Kelvaro::Gameplay {
class GameManager;
}

namespace Kelvaro::Scenes {

// The HUD part of the "Play" screen: the top bar (back button, coins, gems, tokens, energy, level),
// the score plate with its chips, the jackpot ladder, the level bar and missions under the reels, the
// bet selector and power-spin button beside "SpinButton" with its glow, the payout banner and both
// modals above the board, the modals over the fly layer. Wires the game manager's HUD fields.
class PlayHudLayout {
public:
    static void Build(const PlayBoardLayout::Parts& board, const Engine::Ref<Gameplay::GameManager>& gameManager);
};

} // namespace Kelvaro::Scenes
