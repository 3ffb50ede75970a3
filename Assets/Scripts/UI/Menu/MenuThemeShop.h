#pragma once

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <memory>
#include <vector>

namespace Kelvaro::UI {

class MenuController;

// The theme shop's part of the menu controller: one card per catalogue theme (as many as the scene has
// cards) with its name, preview, price and buy / equip / equipped face, and the tap that buys or equips.
// The theme manager decides ownership and the price; the shop deducts it from the stored balance.
class MenuThemeShop {
public:
    // --- Set in the scene ---
    Engine::Ref<Engine::GameObject> themesModal;
    Engine::Ref<Engine::Button> themesCloseButton;
    // One element per card, in catalogue order.
    std::vector<Engine::Ref<Engine::Button>> themeCardButtons;
    std::vector<Engine::Ref<Engine::Text>> themeCardLabels;
    std::vector<Engine::Ref<Engine::Image>> themeCardPreviews;
    std::vector<Engine::Ref<Engine::GameObject>> themeCardSelectedTicks;
    std::vector<Engine::Ref<Engine::Text>> themeCardCostLabels;
    std::vector<Engine::Ref<Engine::GameObject>> themeCardCostRows;
    std::vector<Engine::Ref<Engine::Image>> themeCardActionImages;
    std::vector<Engine::Ref<Engine::Image>> themeCardCostIcons;
    std::shared_ptr<const Engine::Sprite> spriteShopBtnBuy;
    std::shared_ptr<const Engine::Sprite> spriteShopBtnEquip;
    std::shared_ptr<const Engine::Sprite> spriteShopBtnEquipped;
    std::shared_ptr<const Engine::Sprite> spriteShopCostGem;
    std::shared_ptr<const Engine::Sprite> spriteShopCostCoin;
    Engine::Ref<Engine::Text> shopCoinBalanceText;
    Engine::Ref<Engine::Text> shopGemBalanceText;

    void RefreshThemesUI();
    void OnThemeCardClicked(MenuController& menu, int idx);
};

} // namespace Kelvaro::UI
