#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Routines/Routine.h"

namespace Kelvaro::UI {

class MenuController;

// The rewards panel's part of the menu controller: the token balance line, one card per gift-card tier
// and the tap that hands an affordable tier to the verification flow. The server takes the tokens; after
// a redemption the panel stores the server's balance as the local one.
class MenuRewardsPanel {
public:
    static constexpr float ShortfallSeconds = 3.0f;
    static constexpr const char* BrandCaption = "PICK ANY BRAND";
    static constexpr Engine::Color ShortfallColor = Engine::Color::FromBytes(255, 82, 82, 255);
    // Shown on the balance line in a release build whose scene holds no verification flow.
    static constexpr const char* UnavailableMessage = "Redemption is unavailable right now";

    static void RefreshRewardsUI(MenuController& menu);
    static void OnRewardCardClicked(MenuController& menu, int idx);
    static Engine::Routine ResetBalanceTextAfter(Engine::Ref<MenuController> menu, float delay);
};

} // namespace Kelvaro::UI
