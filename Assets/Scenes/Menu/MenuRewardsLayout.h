#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class Transform;
}

namespace Kelvaro::UI {
class MenuController;
}

namespace Kelvaro::Scenes {

// The menu's rewards modal: the token balance line, the watch-a-video row and one card per gift-card
// tier (its face-value picture, the brand line, the token cost and REDEEM), with an info button that
// explains tokens. Fills the rewards and watch-ad parts' scene references and pictures, and the
// controller's info button.
class MenuRewardsLayout {
public:
    // One card for each tier of the catalogue.
    static constexpr int CardCount = 5;

    static void Build(const Engine::Ref<Engine::Transform>& root, UI::MenuController& menu);
};

} // namespace Kelvaro::Scenes
