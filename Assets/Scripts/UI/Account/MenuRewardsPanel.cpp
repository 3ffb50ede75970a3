/*
 * Draws the token balance and one card per catalog tier, and turns a tap on a card into a
 * redemption. RefreshRewardsUI fills the cards from the menu's catalog. OnRewardCardClicked looks
 * the tier up by the same index and compares its cost with the local balance. A balance that is
 * too low turns the balance line red until a delayed routine writes it again; otherwise the tier
 * goes to the verification flow with a callback that refreshes the menu.
 */
#include "UI/Account/MenuRewardsPanel.h"

#include "Backend/AttributionEvents.h"
#include "Backend/TokenWallet.h"
#include "Effects/Audio/AudioManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Loop/Application.h"
#include "Engine/Routines/WaitForSecondsRealtime.h"
#include "Engine/Text/TextFormat.h"
#include "UI/Account/VerificationFlowController.h"
#include "UI/Menu/MenuController.h"
#include "UI/SceneRefs.h"

#include <optional>
#include <string>

namespace Kelvaro::UI {

namespace {

using Effects::AudioManager;
using Engine::TextFormat;
using RewardTier = MenuController::RewardTier;

// A red line in place of the balance, for a few seconds.
void FlashBalanceLine(const MenuRewardsPanel& panel, MenuController& menu, const std::string& text)
{
    if (!panel.rewardsTokenBalanceText) {
        return;
    }
    panel.rewardsTokenBalanceText->text = text;
    panel.rewardsTokenBalanceText->color = MenuRewardsPanel::ShortfallColor;
    // The old text is not kept anywhere: ShowBalanceLine builds it anew from the wallet, so a
    // balance that changed during the delay shows correctly.
    menu.StartRoutine(menu.ResetBalanceTextAfter(MenuRewardsPanel::ShortfallSeconds));
}

void PlayError()
{
    if (Engine::Ref<AudioManager> audio = AudioManager::Instance()) {
        audio->PlayError();
    }
}

void PlayRedeem()
{
    if (Engine::Ref<AudioManager> audio = AudioManager::Instance()) {
        audio->PlayRedeem();
    }
}

// The face-value picture of a card, by its dollar value.
std::optional<std::size_t> AmountPictureIndex(int usd)
{
    // The result is a position in spriteRewardAmounts, so that list must run from the $5 picture
    // at 0 to the $100 picture at 4. Another value gives none, and DrawValue falls back to the
    // text label.
    switch (usd) {
    case 5:
        return 0;
    case 10:
        return 1;
    case 25:
        return 2;
    case 50:
        return 3;
    case 100:
        return 4;
    default:
        return std::nullopt;
    }
}

// The label text is written in every case, so it is ready when the picture turns out to be
// missing.
void DrawValue(const MenuRewardsPanel& panel, int i, const RewardTier& tier)
{
    const Engine::Ref<Engine::Text> label = SceneRefs::At(panel.rewardCardValueLabels, i);
    SceneRefs::SetText(label, "$" + std::to_string(tier.UsdValue));
    const Engine::Ref<Engine::Image> image = SceneRefs::At(panel.rewardCardValueImages, i);
    // With no image or no pictures at all, the image and the label keep the visibility they
    // already have.
    if (!image || panel.spriteRewardAmounts.empty()) {
        return;
    }
    const std::optional<std::size_t> picture = AmountPictureIndex(tier.UsdValue);
    // The list may be shorter than the index or hold an empty slot. With four pictures a $100 tier
    // gets index 4, fails the size test and ends up as the label "$100" with the image off.
    if (picture && *picture < panel.spriteRewardAmounts.size() && panel.spriteRewardAmounts[*picture]) {
        image->sprite = panel.spriteRewardAmounts[*picture];
        image->SetEnabled(true);
        image->color = Engine::Color::White();
        return;
    }
    image->SetEnabled(false);
    if (label) {
        label->GetGameObject()->SetActive(true);
    }
}

void DrawCard(const MenuRewardsPanel& panel, int i, const RewardTier& tier)
{
    SceneRefs::SetText(SceneRefs::At(panel.rewardCardBrandLabels, i), MenuRewardsPanel::BrandCaption);
    DrawValue(panel, i, tier);
    SceneRefs::SetText(SceneRefs::At(panel.rewardCardCostLabels, i), TextFormat::GroupDigits(tier.TokenCost));
    if (const Engine::Ref<Engine::Image> background = SceneRefs::At(panel.rewardCardBrandBgs, i)) {
        // Zero alpha makes the background invisible while its object stays active.
        background->color = Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    // Binds to one of the panel's two pointers without copying it. When both are unset the action
    // image keeps the look it has.
    const std::shared_ptr<const Engine::Sprite>& face = panel.spriteRedeemBtn ? panel.spriteRedeemBtn : panel.spriteShopBtnBuy;
    if (const Engine::Ref<Engine::Image> action = SceneRefs::At(panel.rewardCardActionImages, i); action && face) {
        action->sprite = face;
        action->color = Engine::Color::White();
    }
}

void ShowShortfall(const MenuRewardsPanel& panel, MenuController& menu, const RewardTier& tier, int balance)
{
    // Positive, because the caller comes here only with a balance below the cost: a cost of 5000
    // and a balance of 4200 give 800.
    const int shortBy = tier.TokenCost - balance;
    Engine::Log::Info(TextFormat::Format("[Rewards] Not enough tokens for ${0} tier — have {1:N0}, need {2:N0} (short {3:N0})",
                                         tier.UsdValue, balance, tier.TokenCost, shortBy));
    PlayError();
    FlashBalanceLine(panel, menu, TextFormat::Format("Need {0:N0} more tokens for ${1}", shortBy, tier.UsdValue));
}

// Called by the flow for each of its endings: a success, a failure, and "Cancelled." when the player
// closes it (also after a success).
VerificationFlowController::Callback RedemptionCallback(const Engine::Ref<MenuController>& menu, const RewardTier& tier)
{
    // The callback outlives the tap, so it holds its own copy of the tier and a handle to the
    // menu, which is tested before use because the menu may be gone by then.
    return [menu, tier](bool success, const std::string&) {
        if (success) {
            Backend::TokenWallet::StoreServerBalanceAsync().Forget();
            PlayRedeem();
            Backend::AttributionEvents::RedeemReward(tier.TokenCost, tier.TierId);
        }
        // Runs for failures and cancellation too; only the sound, the event and the balance fetch
        // are kept for a success.
        if (menu) {
            menu->RefreshBalances();
            menu->RefreshRewardsUI();
        }
    };
}

// Without a flow nothing can reach the server. A development build takes the tokens locally, so the
// panel can be tried; the next sync puts the server's balance back.
void RedeemWithoutFlow(const MenuRewardsPanel& panel, MenuController& menu, const RewardTier& tier)
{
    // A release build leaves here before the wallet is touched, so no tokens are lost without a
    // reward.
    if (!Engine::Application::IsDevelopmentBuild()) {
        Engine::Log::Warning(TextFormat::Format("[Rewards] No verification flow in the scene — ${0} ({1}) not redeemed",
                                                tier.UsdValue, tier.TierId));
        PlayError();
        FlashBalanceLine(panel, menu, MenuRewardsPanel::UnavailableMessage);
        return;
    }
    // Spent before the two refreshes, which read the wallet and so draw the reduced balance.
    Backend::TokenWallet::SpendLocally(tier.TokenCost);
    Engine::Log::Info(TextFormat::Format("[Rewards] LOCAL-ONLY redemption: ${0} ({1}) for {2} tokens — backend disabled",
                                         tier.UsdValue, tier.TierId, tier.TokenCost));
    PlayRedeem();
    menu.RefreshBalances();
    menu.RefreshRewardsUI();
}

} // namespace

bool MenuRewardsPanel::IsShown() const
{
    return rewardsModal && rewardsModal->ActiveSelf();
}

void MenuRewardsPanel::ShowBalanceLine()
{
    if (rewardsTokenBalanceText) {
        rewardsTokenBalanceText->text = "You have " + TextFormat::GroupDigits(Backend::TokenWallet::Balance()) + " tokens";
        rewardsTokenBalanceText->color = Engine::Color::White();
    }
}

void MenuRewardsPanel::RefreshRewardsUI()
{
    ShowBalanceLine();
    const int tiers = static_cast<int>(MenuController::PlaceholderCatalog.size());
    // Buttons and tiers may differ in number: with six buttons and five tiers the sixth is hidden,
    // and DrawCard is not called for it, which keeps the catalog index in range.
    for (int i = 0; i < static_cast<int>(rewardCardButtons.size()); ++i) {
        const bool shown = i < tiers;
        if (const Engine::Ref<Engine::Button> button = SceneRefs::At(rewardCardButtons, i)) {
            button->GetGameObject()->SetActive(shown);
        }
        if (shown) {
            DrawCard(*this, i, MenuController::PlaceholderCatalog[static_cast<std::size_t>(i)]);
        }
    }
}

void MenuRewardsPanel::OnRewardCardClicked(MenuController& menu, int idx)
{
    if (idx < 0 || idx >= static_cast<int>(MenuController::PlaceholderCatalog.size())) {
        return;
    }
    const RewardTier tier = MenuController::PlaceholderCatalog[static_cast<std::size_t>(idx)];
    const int balance = Backend::TokenWallet::Balance();
    MenuController::PlayClick();
    // A balance equal to the cost is enough.
    if (balance < tier.TokenCost) {
        ShowShortfall(*this, menu, tier, balance);
        return;
    }
    if (verificationFlow) {
        // The server takes the tokens when the redemption goes through.
        verificationFlow->StartVerification(tier.TokenCost, tier.TierId, RedemptionCallback(&menu, tier));
        return;
    }
    RedeemWithoutFlow(*this, menu, tier);
}

// The handle is taken by value so that it lives in the routine's frame across the wait; the menu
// can be destroyed meanwhile, hence the test afterwards.
Engine::Routine MenuRewardsPanel::ResetBalanceTextAfter(Engine::Ref<MenuController> menu, float delay)
{
    co_await Engine::WaitForSecondsRealtime(delay);
    if (menu) {
        menu->rewards.ShowBalanceLine();
    }
}

} // namespace Kelvaro::UI
