#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/UI/Canvas.h"

namespace Kelvaro::Gameplay {
class GameManager;
}

namespace Kelvaro::Scenes {

// The board part of the "Play" screen on the portrait canvas: the backdrop, the board frame
// "GridFrame" with its cells, the rack of three reels under it and "SpinButton" below, wired into the
// game manager. The top of the canvas is left to the HUD, the sides of the spin button to the bet and
// power controls.
class PlayBoardLayout {
public:
    // Builds the root canvas "Canvas" and the board screen on it; returns the canvas.
    static Engine::Ref<Engine::Canvas> Build(const Engine::Ref<Gameplay::GameManager>& gameManager);
};

} // namespace Kelvaro::Scenes
