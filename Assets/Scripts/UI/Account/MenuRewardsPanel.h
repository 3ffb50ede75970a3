#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Routines/Routine.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <memory>
#include <vector>

namespace Kelvaro::UI {

class MenuController;
class VerificationFlowController;

// The rewards panel's part of the menu controller: the token balance line, one card per gift-card tier
// and the tap that hands an affordable tier to the verification flow. The server takes the tokens; after
// a redemption the panel stores the server's balance as the local one. The watch-ad row on the panel is
// a part of its own.
class MenuRewardsPanel {
public:
    static constexpr float ShortfallSeconds = 3.0f;
    static constexpr const char* BrandCaption = "PICK ANY BRAND";
    static constexpr Engine::Color ShortfallColor = Engine::Color::FromBytes(255, 82, 82, 255);
    // Shown on the balance line in a release build whose scene holds no verification flow.
    static constexpr const char* UnavailableMessage = "Redemption is unavailable right now";

    // --- Set in the scene ---
    Engine::Ref<Engine::GameObject> rewardsModal;
    Engine::Ref<Engine::Button> rewardsCloseButton;
    // One element per card, in tier order.
    std::vector<Engine::Ref<Engine::Button>> rewardCardButtons;
    std::vector<Engine::Ref<Engine::Text>> rewardCardBrandLabels;
    std::vector<Engine::Ref<Engine::Text>> rewardCardValueLabels;
    std::vector<Engine::Ref<Engine::Text>> rewardCardCostLabels;
    std::vector<Engine::Ref<Engine::Image>> rewardCardBrandBgs;
    std::vector<Engine::Ref<Engine::Image>> rewardCardActionImages;
    std::vector<Engine::Ref<Engine::Image>> rewardCardValueImages;
    Engine::Ref<Engine::Text> rewardsTokenBalanceText;
    // The cards' button face, and the theme shop's buy picture, shown in its place when it is unset.
    std::shared_ptr<const Engine::Sprite> spriteRedeemBtn;
    std::shared_ptr<const Engine::Sprite> spriteShopBtnBuy;
    // The face-value pictures, one per tier.
    std::vector<std::shared_ptr<const Engine::Sprite>> spriteRewardAmounts;
    Engine::Ref<VerificationFlowController> verificationFlow;

    bool IsShown() const;
    void RefreshRewardsUI();
    void OnRewardCardClicked(MenuController& menu, int idx);
    static Engine::Routine ResetBalanceTextAfter(Engine::Ref<MenuController> menu, float delay);

private:
    // The balance line in white.
    void ShowBalanceLine();
};

} // namespace Kelvaro::UI
