#pragma once

namespace Kelvaro::UI {

class MenuController;

// The theme shop's part of the menu controller: one card per catalogue theme (as many as the scene has
// cards) with its name, preview, price and buy / equip / equipped face, and the tap that buys or equips.
// The theme manager decides ownership and the price; the shop deducts it from the stored balance.
class MenuThemeShop {
public:
    static void RefreshThemesUI(MenuController& menu);
    static void OnThemeCardClicked(MenuController& menu, int idx);
};

} // namespace Kelvaro::UI
