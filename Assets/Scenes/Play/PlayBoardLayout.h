#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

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
    // What the board part built, handed to the parts built after it.
    struct Parts {
        Engine::Ref<Engine::Canvas> canvas;
        Engine::Ref<Engine::Image> gridFrame;
        Engine::Ref<Engine::GameObject> spinButton;
        Engine::Ref<Engine::RectTransform> flyLayer;
    };

    // Builds the root canvas "Canvas" and the board screen on it.
    static Parts Build(const Engine::Ref<Gameplay::GameManager>& gameManager);
};

} // namespace Kelvaro::Scenes
