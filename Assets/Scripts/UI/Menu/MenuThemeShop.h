#pragma once

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/Menu/MenuPanel.h"

#include <memory>
#include <vector>

namespace Kelvaro::UI {

class MenuController;

// The theme shop's part of the menu controller: one card per catalogue theme (as many as the scene has
// cards) with its name, preview, price and buy / equip / equipped face, and the tap that buys or equips.
// The theme manager decides ownership and the price; the shop deducts it from the stored balance.
class MenuThemeShop {
public:
    // One element per card, in catalogue order.
    struct Cards {
        std::vector<Engine::Ref<Engine::Button>> buttons;
        std::vector<Engine::Ref<Engine::Text>> labels;
        std::vector<Engine::Ref<Engine::Image>> previews;
        std::vector<Engine::Ref<Engine::GameObject>> selectedTicks;
        std::vector<Engine::Ref<Engine::Text>> costLabels;
        std::vector<Engine::Ref<Engine::GameObject>> costRows;
        std::vector<Engine::Ref<Engine::Image>> actionImages;
        std::vector<Engine::Ref<Engine::Image>> costIcons;
    };

    // --- Set in the scene ---
    MenuPanel panel;
    Cards cards;
    std::shared_ptr<const Engine::Sprite> spriteBuy;
    std::shared_ptr<const Engine::Sprite> spriteEquip;
    std::shared_ptr<const Engine::Sprite> spriteEquipped;
    std::shared_ptr<const Engine::Sprite> spriteCostGem;
    std::shared_ptr<const Engine::Sprite> spriteCostCoin;
    Engine::Ref<Engine::Text> coinBalanceText;
    Engine::Ref<Engine::Text> gemBalanceText;

    void RefreshThemesUI();
    void OnThemeCardClicked(MenuController& menu, int idx);
};

} // namespace Kelvaro::UI
