/*
 * Runs the menu against a live server and compares the balance kept in the player's preferences
 * with the one the server holds. A test first puts tokens on one or both sides, then loads the
 * menu, whose start sends queued earns and fetches the server's balance. Frames are run until a
 * log line, a label or a stored value shows that the answer has been handled, and the expectations
 * come after that. The later tests go on through the rewards panel: a video over the cap, a redraw
 * by the sync, and a whole redemption.
 */
#include "Support/LiveBackendFixture.h"
#include "Support/MenuFixture.h"
#include "Support/AdsScript.h"

#include "Backend/PendingEarnQueue.h"
#include "Backend/TokenLedgerSync.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "Effects/Ads/AdManager.h"
#include "UI/Menu/MenuController.h"
#include "UI/Account/VerificationFlowController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace UiTest {
namespace {

using Engine::PlayerPrefs;
using Kelvaro::Backend::PendingEarnQueue;
using Kelvaro::Backend::TokenLedgerSync;
using Kelvaro::UI::MenuController;
using Kelvaro::UI::VerificationFlowController;
using Step = VerificationFlowController::Step;

// The line without its amounts, so that it matches a sync between whatever two balances.
constexpr const char* SyncLine = "[Menu] Token balance synced from server";

// The real menu of a signed-in player against a live development server (it grants tokens), in a
// release build.
class MenuTokensLiveTest : public EngineTest::WithLiveServer<MenuFixture> {
protected:
    // The server is replaced before the sign-in, so that the player's session belongs to the
    // server the test goes on to use.
    void SetUp() override
    {
        WithLiveServer::SetUp();
        Server::ServerConfig config;
        config.development = true;
        server.emplace(config);
        UseDevelopmentBuild(false);
        StartSignedIn();
    }

    // Adds the amount to the server's balance.
    void GrantOnServer(int amount) { ASSERT_TRUE(FramesUntilDone(TokenLedgerSync::Instance().GrantDevTokensAsync(amount))); }
    // Runs frames until every call the menu has made so far has been answered and handled: the
    // backend answers its calls one after another.
    void SettleCalls() { FramesUntilDone(TokenLedgerSync::Instance().FetchServerBalanceAsync()); }
    static int Tokens() { return PlayerPrefs::GetInt("kr_tokens", 0); }
    // Builds a new queue object over the same stored key, so it sees what other code has queued or
    // removed there.
    static std::size_t Pending() { return PendingEarnQueue(TokenLedgerSync::PrefPendingEarns).ReadLines().size(); }
    std::size_t Count(const std::string& fragment) const { return RecordedLog().Count(Engine::LogLevel::Info, fragment); }

    Engine::Ref<MenuController> menu;
};

TEST_F(MenuTokensLiveTest, EachMenuStartTakesTheServersBalanceOverLocalOnlyTokens)
{
    // These 500 exist on the device alone. The server's 0 replaces them; the two are not added and
    // the larger does not win.
    PlayerPrefs::SetInt("kr_tokens", 500);
    menu = LoadMenu();
    FramesUntil([&] { return LogContains(SyncLine); });
    EXPECT_TRUE(LogContains("[Menu] Token balance synced from server: local=500 → server=0"));
    EXPECT_EQ(Tokens(), 0);
    EXPECT_EQ(menu->tokensText->text, "0");
}

TEST_F(MenuTokensLiveTest, EqualBalancesWriteAndLogNothing)
{
    GrantOnServer(500);
    PlayerPrefs::SetInt("kr_tokens", 500);
    menu = LoadMenu();
    // Equal balances leave no log line to wait for. This fetch is answered after the menu's own,
    // so once it is done a missing line means that nothing was written, and not that the answer is
    // still on its way.
    SettleCalls();
    EXPECT_FALSE(LogContains(SyncLine));
    EXPECT_EQ(Tokens(), 500);
}

TEST_F(MenuTokensLiveTest, AnUnreadableServerLeavesTheLocalBalance)
{
    PlayerPrefs::SetInt("kr_tokens", 500);
    // The server goes after the sign-in and before the menu loads, so the menu has an account to
    // sync but gets no answer.
    server.reset();
    menu = LoadMenu();
    FramesUntil([&] { return LogContains("[TokenLedgerSync] FetchServerBalance failed"); });
    // The failure is logged by the ledger before the menu need have reacted. Two more frames give
    // it the chance to do something wrong before the checks that nothing happened.
    Frames(2);
    EXPECT_EQ(Tokens(), 500);
    EXPECT_FALSE(LogContains(SyncLine));
    EXPECT_FALSE(LogContains("[Menu] Server token sync failed")) << "a failed fetch is no fault of the sync";
}

TEST_F(MenuTokensLiveTest, TheQueuedEarnsReachTheServerBeforeItsBalanceIsRead)
{
    // Written straight to the queue, so the local balance stays 0. The server can only answer 50
    // if this earn arrived before the balance was read.
    PendingEarnQueue(TokenLedgerSync::PrefPendingEarns).Append({"daily_login", 50, "0123456789abcdef0123456789abcdef"});
    menu = LoadMenu();
    FramesUntil([&] { return LogContains(SyncLine); });
    EXPECT_TRUE(LogContains("[Menu] Token balance synced from server: local=0 → server=50"));
    EXPECT_EQ(Tokens(), 50);
    EXPECT_EQ(Pending(), 0u);
}

// The server caps videos per UTC day for the account, wherever they were watched: a video it credits
// nothing for pays nothing, and the row follows the server and reads capped.
TEST_F(MenuTokensLiveTest, AVideoTheServerCreditsNothingForPaysNothingAndCapsTheRow)
{
    // Five earns of 50 use up the day's cap on the server and leave 250 there. They bypass the
    // menu, so the device's own count of videos does not know of them and still lets the sixth be
    // tapped.
    for (int video = 0; video < 5; ++video) {
        ASSERT_TRUE(FramesUntilDone(TokenLedgerSync::Instance().ReportEarnAsync("rewarded_video", 50)));
    }
    menu = LoadMenu();
    FramesUntil([&] { return LogContains(SyncLine); });
    ASSERT_EQ(Tokens(), 250);
    Seconds(0.3f);
    menu->rewardsButton->Press();
    EngineTest::AdsScript::Configure([](Platform::Ads::AdNetworkSettings& settings) { settings.fillRate = 1.0; });
    const Engine::Ref<Kelvaro::Effects::AdManager> ads = EngineTest::AdsScript::StartManager();
    ASSERT_TRUE(ads->IsRewardedReady());

    menu->watchAd.rewardsWatchAdButton->Press();
    EngineTest::AdsScript::WatchToTheEnd();
    // The label changes once the server has answered the sixth earn. By then the 50 paid at the
    // end of the video are gone again: 250 + 50 - 50 = 250.
    FramesUntil([&] { return menu->watchAd.rewardsWatchAdLabel->text == "MAX REACHED  ·  TRY TOMORROW"; });
    EXPECT_TRUE(LogContains("[TokenWallet] rewarded_video+50 taken back"));
    EXPECT_EQ(Tokens(), 250);
    EXPECT_FALSE(menu->watchAd.rewardsWatchAdButton->interactable);
    // The device counted one video itself; the 5 comes from following the server's cap.
    EXPECT_EQ(PlayerPrefs::GetInt(MenuController::WatchAdCountKey), 5);
    EXPECT_EQ(Pending(), 0u) << "answered, so no longer queued";
}

TEST_F(MenuTokensLiveTest, AnOpenRewardsPanelIsRedrawnByTheSyncAndAClosedOneIsNot)
{
    menu = LoadMenu();
    // Lets the sync of the menu's start finish at 0, so that the 700 below can come only from the
    // sync the test calls itself.
    SettleCalls();
    Seconds(0.3f);
    menu->rewardsButton->Press();
    GrantOnServer(700);
    FramesUntilDone(menu->SyncTokensFromServerAsync());
    EXPECT_EQ(menu->rewards.rewardsTokenBalanceText->text, "You have 700 tokens");
    EXPECT_EQ(menu->tokensText->text, "700");

    // With the panel closed the next sync brings 700 + 100 = 800 to the menu's own text, while the
    // panel's text keeps the 700 it last drew.
    menu->rewards.rewardsCloseButton->Press();
    GrantOnServer(100);
    FramesUntilDone(menu->SyncTokensFromServerAsync());
    EXPECT_EQ(menu->tokensText->text, "800");
    EXPECT_EQ(menu->rewards.rewardsTokenBalanceText->text, "You have 700 tokens");
}

// From the tap on the $5 card to the balance the server reports after the redemption: the flow's
// three gates, the tier's cost taken by the server, one redeem sound and one attribution event.
TEST_F(MenuTokensLiveTest, AWholeRedemptionFromTheCardEndsWithTheServersBalance)
{
    GrantOnServer(250000);
    menu = LoadMenu();
    // The tier costs 200000, so the card must not be pressed before the granted balance has
    // reached the device.
    FramesUntil([&] { return Tokens() == 250000; });
    Seconds(0.3f);
    menu->rewardsButton->Press();
    // Reading the sounds also clears them, so the count at the end covers the redemption alone.
    Sounds();
    const Engine::Ref<VerificationFlowController> flow = menu->rewards.verificationFlow;
    const auto waitFor = [&](Step step) { FramesUntil([&] { return flow->CurrentStep() == step; }); };

    menu->rewards.rewardCardButtons[0]->Press();
    waitFor(Step::Age);
    flow->ageAttestButton->Press();
    waitFor(Step::Phone);
    flow->phoneField->SetText("(555) 123-4567");
    flow->phoneSubmitButton->Press();
    waitFor(Step::OtpEntry);
    // The phone number was typed in its national form; the server files the message under the same
    // number with +1 in front. The code must be read after the OtpEntry step, when it has been
    // sent.
    flow->otpField->SetText(server->LatestSmsCode("+15551234567"));
    flow->otpSubmitButton->Press();
    waitFor(Step::Email);
    flow->emailField->SetText("pat@example.com");
    flow->emailSubmitButton->Press();
    waitFor(Step::Confirm);
    flow->confirmRedeemButton->Press();
    waitFor(Step::Success);
    // The Success step and the new balance need not come in the same frame, so the balance is
    // waited for as well: 250000 - 200000 = 50000.
    FramesUntil([&] { return Tokens() == 50000; });
    EXPECT_EQ(Count("[Attribution] redeem_reward · tokens=200000 · sku=tier-5usd"), 1u);

    flow->successCloseButton->Press();
    EXPECT_FALSE(flow->modalRoot->ActiveSelf());
    EXPECT_EQ(menu->rewards.rewardsTokenBalanceText->text, "You have 50,000 tokens") << "redrawn when the flow closes";
    EXPECT_EQ(menu->tokensText->text, "50,000");
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "redeem"), 1);
    // Counted again without the amounts, so that an event with other values sent by the closing
    // would show up too.
    EXPECT_EQ(Count("[Attribution] redeem_reward"), 1u) << "the closing is no second success";
}

} // namespace
} // namespace UiTest
