/*
 * Drives the menu's rewards panel through button presses and reads back its texts, sprites,
 * sounds, log lines and stored token balance. Tests store a balance, load the menu, wait out the
 * tile's lockout and open the panel; pressing a card then leads to a shortfall message, to the
 * verification flow, or, when that flow is absent, to a refusal or a local deduction depending on
 * the build kind. Reading the sounds also empties their record, so each expectation covers just
 * the sounds since the previous read.
 */
#include "Support/MenuFixture.h"

#include "Engine/Loop/Time.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/Menu/MenuController.h"
#include "UI/Account/MenuRewardsPanel.h"
#include "UI/Menu/MenuSprites.h"
#include "UI/Account/VerificationFlowController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UiTest {
namespace {

using Engine::PlayerPrefs;
using Kelvaro::UI::MenuController;
using Kelvaro::UI::MenuRewardsPanel;
using Strings = std::vector<std::string>;

// Equals the first card's cost, so one less, the same and five more give balances on both sides of
// the affordability limit.
constexpr int FiveDollarCost = 200000;

class MenuRewardsPanelTest : public MenuFixture {
protected:
    // The menu with the rewards panel opened from its tile, its sounds heard.
    void OpenRewards(int tokens)
    {
        // The balance is stored before the menu loads, and the wait is needed because the tile
        // ignores a press made right after loading. The final Sounds() call discards the opening
        // click, so a test sees just what follows.
        PlayerPrefs::SetInt("kr_tokens", tokens);
        menu = LoadMenu();
        Seconds(0.3f);
        menu->rewardsButton->Press();
        Sounds();
    }

    // The same text object shows the balance and the temporary refusal messages, so this helper
    // reads whichever is current.
    std::string BalanceLine() const { return menu->rewards.rewardsTokenBalanceText->text; }
    Engine::Color BalanceColor() const { return menu->rewards.rewardsTokenBalanceText->color; }
    static int Tokens() { return PlayerPrefs::GetInt("kr_tokens", 0); }

    Engine::Ref<MenuController> menu;
};

TEST_F(MenuRewardsPanelTest, TheTileOpensThePanelWithTheBalanceTheVideoRowAndACardPerTier)
{
    PlayerPrefs::SetInt("kr_tokens", 1234);
    menu = LoadMenu();
    ASSERT_TRUE(menu->rewards.rewardsModal);
    EXPECT_FALSE(menu->rewards.rewardsModal->ActiveSelf()) << "hidden at start";
    // This press comes before the lockout has passed. It must be silent too: two presses are made
    // before the sounds are read, and one click is expected.
    menu->rewardsButton->Press();
    EXPECT_FALSE(menu->rewards.rewardsModal->ActiveSelf()) << "the tile keeps the lockout";
    Seconds(0.3f);
    menu->rewardsButton->Press();
    ASSERT_TRUE(menu->rewards.rewardsModal->ActiveSelf());
    EXPECT_EQ(Sounds(), Strings{"click"});

    EXPECT_EQ(BalanceLine(), "You have 1,234 tokens");
    EXPECT_EQ(menu->watchAd.rewardsWatchAdLabel->text, "▶  WATCH VIDEO  ·  +50 TOKENS  ·  0/5 today");
    EXPECT_TRUE(menu->watchAd.rewardsWatchAdButton->interactable);
    // Stops the test if the count is wrong, since the loop below indexes the card lists and the
    // catalogue with the same i.
    ASSERT_EQ(menu->rewards.rewardCardButtons.size(), 5u);
    const Strings costs{"200,000", "380,000", "900,000", "1,800,000", "3,500,000"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const MenuController::RewardTier& tier = MenuController::PlaceholderCatalog[i];
        EXPECT_TRUE(menu->rewards.rewardCardButtons[i]->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(menu->rewards.rewardCardButtons[i]->interactable) << "cards stay tappable whatever the balance";
        EXPECT_EQ(menu->rewards.rewardCardBrandLabels[i]->text, "PICK ANY BRAND");
        EXPECT_EQ(menu->rewards.rewardCardValueLabels[i]->text, "$" + std::to_string(tier.UsdValue));
        EXPECT_FALSE(menu->rewards.rewardCardValueLabels[i]->GetGameObject()->ActiveSelf()) << "the picture shows the value";
        EXPECT_EQ(menu->rewards.rewardCardValueImages[i]->sprite, menu->rewards.spriteRewardAmounts[i]);
        EXPECT_TRUE(menu->rewards.rewardCardValueImages[i]->Enabled());
        EXPECT_EQ(menu->rewards.rewardCardCostLabels[i]->text, costs[i]);
        // An alpha of zero leaves the brand background invisible behind the card.
        EXPECT_FLOAT_EQ(menu->rewards.rewardCardBrandBgs[i]->color.a, 0.0f);
        EXPECT_EQ(menu->rewards.rewardCardActionImages[i]->sprite, Kelvaro::UI::MenuSprites::RedeemButton());
    }
    menu->rewards.rewardsCloseButton->Press();
    EXPECT_FALSE(menu->rewards.rewardsModal->ActiveSelf());
    EXPECT_EQ(Sounds(), Strings{"click"});
}

TEST_F(MenuRewardsPanelTest, MissingPicturesFallBackToTheValueTextAndTheShopsBuyFace)
{
    OpenRewards(0);
    // Pictures remain for indices 0 to 2, so cards 3 and 4 must show their value as text. The
    // redeem sprite is one shared field, so clearing it changes the action face of all five cards.
    // Neither edit is looked for on screen until the refresh below.
    menu->rewards.spriteRewardAmounts.resize(3);
    menu->rewards.spriteRedeemBtn = nullptr;
    menu->RefreshRewardsUI();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool pictured = i < 3;
        EXPECT_EQ(menu->rewards.rewardCardValueImages[i]->Enabled(), pictured);
        EXPECT_EQ(menu->rewards.rewardCardValueLabels[i]->GetGameObject()->ActiveSelf(), !pictured);
        EXPECT_EQ(menu->rewards.rewardCardActionImages[i]->sprite, menu->themeShop.spriteShopBtnBuy);
    }
    EXPECT_EQ(menu->rewards.rewardCardValueLabels[4]->text, "$100");
}

TEST_F(MenuRewardsPanelTest, CardsBeyondTheCatalogueAreHidden)
{
    OpenRewards(0);
    // Just the button list grows to six; the label and image lists are left alone. The refresh
    // therefore has to hide index 5 instead of filling it in like a real card.
    Engine::Ref<Engine::Button> extra = Engine::GameObject::Create("Card6")->AddComponent<Engine::Button>();
    menu->rewards.rewardCardButtons.push_back(extra);
    menu->RefreshRewardsUI();
    EXPECT_FALSE(extra->GetGameObject()->ActiveSelf());
    // With five tiers the valid indices are 0 to 4, so these two calls probe the first index past
    // each end.
    menu->OnRewardCardClicked(5);
    menu->OnRewardCardClicked(-1);
    EXPECT_TRUE(Sounds().empty()) << "an index outside the catalogue is ignored";
}

TEST_F(MenuRewardsPanelTest, OneTokenShortShowsTheShortfallInRedForThreeSecondsOfRealTime)
{
    // 199,999 against a cost of 200,000 is the smallest possible shortfall, and it must appear as
    // 1 in both the message and the log.
    OpenRewards(FiveDollarCost - 1);
    menu->rewards.rewardCardButtons[0]->Press();
    EXPECT_EQ(BalanceLine(), "Need 1 more tokens for $5");
    EXPECT_EQ(BalanceColor(), MenuRewardsPanel::ShortfallColor);
    EXPECT_EQ(Sounds(), (Strings{"click", "error"}));
    EXPECT_TRUE(LogContains("[Rewards] Not enough tokens for $5 tier — have 199,999, need 200,000 (short 1)"));
    EXPECT_FALSE(menu->rewards.verificationFlow->modalRoot->ActiveSelf()) << "no redemption starts";

    // Stopping game time proves that the message runs on unscaled time. The waits bracket the
    // three seconds: it still shows after 2.9 and is gone after 3.1. The scale is a global
    // setting, so it is put back to 1 afterwards.
    Engine::Time::SetTimeScale(0.0f);
    Seconds(2.9f);
    EXPECT_EQ(BalanceLine(), "Need 1 more tokens for $5");
    Seconds(0.2f);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(BalanceLine(), "You have 199,999 tokens");
    EXPECT_EQ(BalanceColor(), Engine::Color::White());
    EXPECT_EQ(Tokens(), FiveDollarCost - 1);
}

// Having exactly the cost is enough. The stored balance must stay untouched here, because taking
// tokens on the client as well as on the server would charge the player twice.
TEST_F(MenuRewardsPanelTest, ABalanceEqualToTheCostHandsTheTierToTheFlowWithoutTakingTokens)
{
    OpenRewards(FiveDollarCost);
    menu->rewards.rewardCardButtons[0]->Press();
    EXPECT_TRUE(menu->rewards.verificationFlow->modalRoot->ActiveSelf());
    EXPECT_NE(menu->rewards.verificationFlow->CurrentStep(), Kelvaro::UI::VerificationFlowController::Step::Closed);
    EXPECT_EQ(Tokens(), FiveDollarCost) << "the server takes the tokens";
    // Just the first sound is compared, which leaves room for the flow to make sounds of its own.
    EXPECT_EQ(Sounds().front(), "click");
}

TEST_F(MenuRewardsPanelTest, WithoutAFlowAReleaseBuildRefusesAndTakesNothing)
{
    UseDevelopmentBuild(false);
    OpenRewards(FiveDollarCost + 5);
    // The flow is removed after the panel is open, so the missing reference is met at the moment
    // the card is pressed. The balance covers the cost, which rules out a shortfall as the reason
    // for the refusal.
    menu->rewards.verificationFlow = {};
    menu->rewards.rewardCardButtons[0]->Press();
    EXPECT_EQ(Tokens(), FiveDollarCost + 5);
    EXPECT_EQ(BalanceLine(), MenuRewardsPanel::UnavailableMessage);
    EXPECT_EQ(BalanceColor(), MenuRewardsPanel::ShortfallColor);
    EXPECT_EQ(Sounds(), (Strings{"click", "error"}));
    EXPECT_TRUE(LogContains("[Rewards] No verification flow in the scene — $5 (tier-5usd) not redeemed"));
    EXPECT_FALSE(LogContains("LOCAL-ONLY"));
    // 3.1 seconds takes the refusal past its display time, and the line returns to the untouched
    // balance of 200,000 + 5.
    Seconds(3.1f);
    EXPECT_EQ(BalanceLine(), "You have 200,005 tokens");
}

TEST_F(MenuRewardsPanelTest, WithoutAFlowADevelopmentBuildTakesTheTokensLocally)
{
    UseDevelopmentBuild(true);
    OpenRewards(FiveDollarCost + 5);
    menu->rewards.verificationFlow = {};
    menu->rewards.rewardCardButtons[0]->Press();
    // 200,005 - 200,000 leaves 5, which must reach the stored value, the panel's line and the
    // menu's own token text together.
    EXPECT_EQ(Tokens(), 5);
    EXPECT_EQ(Sounds(), (Strings{"click", "redeem"}));
    EXPECT_TRUE(LogContains("[Rewards] LOCAL-ONLY redemption: $5 (tier-5usd) for 200000 tokens — backend disabled"));
    EXPECT_EQ(BalanceLine(), "You have 5 tokens");
    EXPECT_EQ(menu->tokensText->text, "5");
}

TEST_F(MenuRewardsPanelTest, TheInfoButtonSwapsToTheTokensPanelAndClosingItBringsTheRewardsBack)
{
    OpenRewards(70);
    menu->rewardsInfoButton->Press();
    EXPECT_FALSE(menu->rewards.rewardsModal->ActiveSelf());
    EXPECT_TRUE(menu->tokensModal->ActiveSelf());
    EXPECT_EQ(Sounds(), Strings{"click"});
    // The balance changes while the rewards panel is hidden, so showing 90 instead of 70 proves
    // that coming back reads it again.
    PlayerPrefs::SetInt("kr_tokens", 90);
    menu->tokensClose->Press();
    EXPECT_FALSE(menu->tokensModal->ActiveSelf());
    EXPECT_TRUE(menu->rewards.rewardsModal->ActiveSelf());
    EXPECT_EQ(BalanceLine(), "You have 90 tokens") << "refreshed";
    // The close button is the single press since the last read, yet two clicks are expected on the
    // way back to the rewards.
    EXPECT_EQ(Sounds(), (Strings{"click", "click"}));

    menu->rewards.rewardsCloseButton->Press();
    // The way back belongs to the info button's route alone. This second visit checks that the
    // earlier one leaves nothing behind that would reopen the rewards.
    menu->tokensButton->Press();
    menu->tokensClose->Press();
    EXPECT_FALSE(menu->rewards.rewardsModal->ActiveSelf()) << "opened from the top bar, the tokens panel only closes";
}

} // namespace
} // namespace UiTest
