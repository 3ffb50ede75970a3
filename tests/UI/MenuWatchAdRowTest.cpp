/*
 * Plays the rewards panel's video button through its states: idle, playing, paid, capped and not
 * ready. A test opens the panel and, where it needs ads, starts a scripted ad manager after the
 * menu has loaded; it then taps and compares label, button, sounds, tokens and the day's count.
 * The count is stored beside a date, and both are read through the menu controller's static
 * functions. The build kind is set before the menu loads, and decides what a tap without a video
 * does.
 */
#include "Support/AdsScript.h"
#include "Support/MenuFixture.h"

#include "Backend/TokenLedgerSync.h"
#include "Engine/Loop/Time.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "UI/Menu/MenuController.h"
#include "UI/Menu/MenuWatchAdRow.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace UiTest {
namespace {

using EngineTest::AdsScript;
using Engine::PlayerPrefs;
using Kelvaro::UI::MenuController;
using Kelvaro::UI::MenuWatchAdRow;
using Strings = std::vector<std::string>;

class MenuWatchAdRowTest : public MenuFixture {
protected:
    // The menu past its lockout with the rewards panel open, its sounds heard.
    void OpenRewards()
    {
        menu = LoadMenu();
        Seconds(0.3f);
        menu->rewardsButton->Press();
        Sounds();
    }
    // An ad manager started after the menu (the scene load would end it), with a rewarded video loaded
    // when the network fills.
    void StartAds(double fillRate = 1.0)
    {
        AdsScript::Configure([fillRate](Platform::Ads::AdNetworkSettings& settings) { settings.fillRate = fillRate; });
        ads = AdsScript::StartManager();
        // Stops a test whose network did not behave as asked: 1.0 must give a loaded video and 0.0
        // must give none.
        ASSERT_EQ(ads->IsRewardedReady(), fillRate > 0.0);
    }
    void Tap() { menu->watchAd.rewardsWatchAdButton->Press(); }
    std::string Label() const { return menu->watchAd.rewardsWatchAdLabel->text; }
    bool Live() const { return menu->watchAd.rewardsWatchAdButton->interactable; }
    static int Tokens() { return PlayerPrefs::GetInt("kr_tokens", 0); }
    static void StoreCount(int count)
    {
        // The date goes with the count, since a count stored under another date is read as 0.
        PlayerPrefs::SetString(MenuController::WatchAdDateKey, MenuController::TodayKey());
        PlayerPrefs::SetInt(MenuController::WatchAdCountKey, count);
    }
    static std::string Idle(int count)
    {
        return "▶  WATCH VIDEO  ·  +50 TOKENS  ·  " + std::to_string(count) + "/5 today";
    }

    Engine::Ref<MenuController> menu;
    // Stays null in tests that do not call StartAds; the menu then finds no ad manager either.
    Engine::Ref<Kelvaro::Effects::AdManager> ads;
};

TEST_F(MenuWatchAdRowTest, FiveWatchedVideosPayFiftyEachAndTheRowCountsUpToItsCap)
{
    OpenRewards();
    StartAds();
    // In round 3 the row starts at 2/5, the tap turns the button off while the ad plays, and the
    // end of the video brings the balance to 150 and the label to 3/5. After round 5 the button
    // stays off.
    for (int video = 1; video <= 5; ++video) {
        SCOPED_TRACE(video);
        EXPECT_EQ(Label(), Idle(video - 1));
        Tap();
        EXPECT_EQ(Label(), "PLAYING AD…");
        EXPECT_FALSE(Live());
        AdsScript::WatchToTheEnd();
        EXPECT_EQ(Tokens(), 50 * video);
        EXPECT_EQ(Label(), "+50 TOKENS EARNED  ·  " + std::to_string(video) + "/5");
        EXPECT_EQ(Live(), video < 5);
        // Reading clears the list, so a round sees its own two sounds and a doubled one would fail
        // it.
        EXPECT_EQ(Sounds(), (Strings{"click", "token_earned"}));
        // Longer than the earned message stays up, so the next round, or the check after the loop,
        // finds the row's resting label.
        Seconds(2.6f);
        AdsScript::Settle();
    }
    EXPECT_EQ(Label(), "MAX REACHED  ·  TRY TOMORROW");
    EXPECT_FALSE(Live());
    EXPECT_EQ(PlayerPrefs::GetInt(MenuController::WatchAdCountKey, 0), 5);
    EXPECT_EQ(menu->rewards.rewardsTokenBalanceText->text, "You have 250 tokens");
    EXPECT_EQ(menu->tokensText->text, "250");
    EXPECT_EQ(Kelvaro::Backend::PendingEarnQueue(Kelvaro::Backend::TokenLedgerSync::PrefPendingEarns).ReadLines().size(), 5u)
        << "no server here: each earn waits for the next sync";
}

TEST_F(MenuWatchAdRowTest, ASkippedVideoPaysNothingAndGivesTheButtonBack)
{
    OpenRewards();
    StartAds();
    Tap();
    AdsScript::CloseEarly();
    EXPECT_EQ(Tokens(), 0);
    EXPECT_EQ(Label(), Idle(0));
    EXPECT_TRUE(Live());
}

TEST_F(MenuWatchAdRowTest, ATapAtTheCapOnlySaysSo)
{
    StoreCount(5);
    OpenRewards();
    EXPECT_EQ(Label(), "MAX REACHED  ·  TRY TOMORROW");
    EXPECT_FALSE(Live());
    // The button is off at the cap, so the handler is called directly to reach its own check. It
    // answers with the error sound and stops before it logs a tap.
    menu->watchAd.OnWatchAdClicked(*menu);
    EXPECT_EQ(Sounds(), (Strings{"click", "error"}));
    EXPECT_EQ(Tokens(), 0);
    EXPECT_FALSE(LogContains("[Menu] Watch ad tapped"));
}

TEST_F(MenuWatchAdRowTest, TheCountBelongsToOneLocalDate)
{
    StoreCount(5);
    EXPECT_TRUE(std::regex_match(MenuController::TodayKey(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
    EXPECT_EQ(MenuController::GetWatchAdCountToday(), 5);
    // Moving to the next day makes the stored 5 worthless. The read itself also writes the new
    // date, which the expectation after it relies on.
    AdvanceDays(1);
    const std::string tomorrow = MenuController::TodayKey();
    EXPECT_EQ(MenuController::GetWatchAdCountToday(), 0);
    EXPECT_EQ(PlayerPrefs::GetString(MenuController::WatchAdDateKey, ""), tomorrow);
    PlayerPrefs::SetString(MenuController::WatchAdDateKey, "2999-01-01");
    PlayerPrefs::SetInt(MenuController::WatchAdCountKey, 3);
    // The stored 3 belongs to another date, so counting starts over and gives 1, not 4. The dates
    // are compared for being equal, not for which is later.
    EXPECT_EQ(MenuController::IncrementWatchAdCountToday(), 1) << "a date in the future counts as another day too";
}

TEST_F(MenuWatchAdRowTest, ATapInTheLockoutDoesNothing)
{
    menu = LoadMenu();
    // No time has passed since the load, so the menu's lockout still holds. Not even the click is
    // heard.
    menu->watchAd.OnWatchAdClicked(*menu);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(LogContains("[Menu] Watch ad tapped"));
}

TEST_F(MenuWatchAdRowTest, AReleaseBuildWithoutAVideoAsksForOneAndGrantsNothing)
{
    UseDevelopmentBuild(false);
    OpenRewards();
    // The manager runs but its network fills nothing, which is why the log shows adsNull=False
    // with rewardedReady=False. A new load is asked for, and the button stays on for another try.
    StartAds(0.0);
    Tap();
    EXPECT_TRUE(LogContains(
        "[Menu] Watch ad tapped but rewarded video not ready · adsNull=False · rewardedReady=False · initialized=True"));
    EXPECT_FALSE(LogContains("DEV BUILD"));
    EXPECT_TRUE(LogContains("[Ads] RetryLoadRewarded · firing fresh Load()"));
    EXPECT_EQ(Label(), MenuWatchAdRow::NotReadyLabel);
    EXPECT_TRUE(Live());
    EXPECT_EQ(Sounds(), (Strings{"click", "error"}));
    EXPECT_EQ(Tokens(), 0);
    EXPECT_EQ(MenuController::GetWatchAdCountToday(), 0);
    // With game time stopped the message must still give way to the idle label, so its delay has
    // to run on unscaled time. The scale is global and is put back at once.
    Engine::Time::SetTimeScale(0.0f);
    Seconds(2.6f);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Label(), Idle(0));
}

TEST_F(MenuWatchAdRowTest, ADevelopmentBuildWithoutAnAdManagerGrantsAsAFallback)
{
    UseDevelopmentBuild(true);
    OpenRewards();
    // No ad manager was started, so there is none to ask for a new load. The fallback pays 50 and
    // counts as one of the day's five videos.
    Tap();
    EXPECT_TRUE(LogContains(
        "[Menu] Watch ad tapped but rewarded video not ready · adsNull=True · rewardedReady=False · initialized=False"));
    EXPECT_TRUE(LogContains("[Menu] DEV BUILD — granting reward without ad as fallback"));
    EXPECT_FALSE(LogContains("RetryLoadRewarded"));
    EXPECT_EQ(Tokens(), 50);
    EXPECT_EQ(Label(), "+50 TOKENS  ·  DEV FALLBACK  ·  1/5");
    EXPECT_EQ(Sounds(), (Strings{"click", "token_earned"}));
    Seconds(2.6f);
    EXPECT_EQ(Label(), Idle(1));
}

} // namespace
} // namespace UiTest
