#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class Transform;
}

namespace Kelvaro::UI {
class MenuThemeShop;
}

namespace Kelvaro::Scenes {

// The menu's theme shop: the coin and gem balances over a grid of theme cards. Fills the shop part's
// scene references and sprites.
class MenuShopLayout {
public:
    // One card for each theme that ships.
    static constexpr int CardCount = 4;

    static void Build(const Engine::Ref<Engine::Transform>& root, UI::MenuThemeShop& shop);
};

} // namespace Kelvaro::Scenes
