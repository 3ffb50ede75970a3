/*
 * Puts streak and quest state into the preferences, starts the daily managers on it, loads the
 * menu over them and checks what the streak, mystery box and quest panels show, play and pay. The
 * order is fixed: state first, then managers, then menu, because the menu decides at its start
 * whether the streak panel comes up. Claims are first made through the buttons and then repeated
 * by calling the handler directly, since a button that has been turned off can't show whether the
 * handler itself refuses.
 */
#include "Support/MenuFixture.h"

#include "Effects/Progression/DailyLoginManager.h"
#include "Effects/Progression/DailyMysteryManager.h"
#include "Effects/Progression/DailyQuestManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "UI/Menu/MenuController.h"
#include "UI/Menu/MenuDailyPanels.h"
#include "UI/Menu/SpentButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UiTest {
namespace {

using Engine::PlayerPrefs;
using Kelvaro::Effects::DailyLoginManager;
using Kelvaro::Effects::DailyMysteryManager;
using Kelvaro::Effects::DailyQuestManager;
using Kelvaro::UI::MenuController;
using Kelvaro::UI::MenuDailyPanels;
using Strings = std::vector<std::string>;

class MenuDailyPanelsTest : public MenuFixture {
protected:
    // The three daily managers awake on the stored state, then the menu.
    Engine::Ref<MenuController> StartMenu()
    {
        Launch<DailyLoginManager>();
        Launch<DailyMysteryManager>();
        Launch<DailyQuestManager>();
        Engine::Ref<MenuController> menu = LoadMenu();
        // Past the 0.25 s lockout, so tests can press the open buttons straight away.
        Seconds(0.3f);
        return menu;
    }

    // The day is the last one claimed. With daysAgo 1 the streak goes on, so (3, 1) makes day 4
    // claimable; with 0 today is already claimed and the streak panel stays down.
    static void StoreStreak(int day, int daysAgo)
    {
        PlayerPrefs::SetInt("kr_daily_day", day);
        PlayerPrefs::SetString("kr_daily_last_claim_ticks", StampDaysAgo(daysAgo));
    }

    // The list is stored together with today's stamp so that the manager takes these quests as the
    // current ones and the rows show known values.
    static void StoreQuests(const std::vector<DailyQuestManager::Quest>& quests)
    {
        PlayerPrefs::SetString(DailyQuestManager::PrefQuestsJson, DailyQuestManager::SerializeQuests(quests));
        PlayerPrefs::SetString(DailyQuestManager::PrefQuestsDay, std::to_string(TodayStamp()));
    }

    static DailyQuestManager::Quest MakeQuest(const std::string& id, int goal, int progress, int coins = 200)
    {
        DailyQuestManager::Quest quest;
        quest.id = id;
        quest.label = "Quest " + id;
        quest.goal = goal;
        quest.progress = progress;
        quest.rewardCoins = coins;
        return quest;
    }

    // A bar is filled by moving its right anchor, so the anchor's x is the filled share: 0.4 means
    // 40 percent of the width.
    static float Fill(const Engine::Ref<Engine::Image>& bar) { return bar->GetRectTransform()->AnchorMax().x; }
};

TEST_F(MenuDailyPanelsTest, AnUnclaimedDayShowsTheStreakSilentlyWithItsTintsAndKeepsTheIntroForLater)
{
    StoreStreak(3, 1);
    PlayerPrefs::DeleteKey(MenuController::PrefSeenIntro);
    Engine::Ref<MenuController> menu = StartMenu();

    ASSERT_TRUE(menu->daily.dailyStreakModal->ActiveSelf());
    EXPECT_FALSE(menu->howToPlayModal->ActiveSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey(MenuController::PrefSeenIntro)) << "the intro comes at a later start";
    EXPECT_TRUE(Sounds().empty());
    // Day 3 was claimed yesterday, so days 1 to 3 have the streak tint, day 4 is next, and days 5
    // to 7 are later.
    const Engine::Color expected[] = {MenuDailyPanels::TintStreakDay, MenuDailyPanels::TintStreakDay,
                                      MenuDailyPanels::TintStreakDay, MenuDailyPanels::TintNextDay,
                                      MenuDailyPanels::TintLaterDay,  MenuDailyPanels::TintLaterDay,
                                      MenuDailyPanels::TintLaterDay};
    // Stops the test here on a wrong size, before the loop indexes seven entries.
    ASSERT_EQ(menu->daily.dailyDayBackgrounds.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(menu->daily.dailyDayBackgrounds[i]->color, expected[i]);
        EXPECT_EQ(menu->daily.dailyDayLabels[i]->text, "DAY " + std::to_string(i + 1));
        EXPECT_EQ(menu->daily.dailyDayRewards[i]->text, DailyLoginManager::Rewards[i].label);
    }
    EXPECT_EQ(menu->daily.dailyClaimLabel->text, "CLAIM DAY 4");
    EXPECT_TRUE(menu->daily.dailyClaimButton->interactable);
}

TEST_F(MenuDailyPanelsTest, ClaimingADayPaysIntoTheBalancesOnceAndTurnsTheButtonOff)
{
    StoreStreak(3, 1);
    // Day 4 pays 5 gems, so the 2 stored here must become the 7 checked below.
    PlayerPrefs::SetInt("kr_gems", 2);
    Engine::Ref<MenuController> menu = StartMenu();

    menu->daily.dailyClaimButton->Press();
    EXPECT_EQ(Sounds(), Strings{"daily_reward"});
    EXPECT_EQ(menu->daily.dailyClaimLabel->text, "COME BACK TOMORROW");
    EXPECT_FALSE(menu->daily.dailyClaimButton->interactable);
    EXPECT_EQ(menu->daily.dailyClaimLabel->color, Kelvaro::UI::SpentButton::SpentInk) << "a light ink on the dimmed face";
    EXPECT_EQ(menu->daily.dailyDayBackgrounds[3]->color, MenuDailyPanels::TintNextDay) << "today's day stays highlighted";
    EXPECT_EQ(menu->gemsText->text, "7");
    EXPECT_TRUE(menu->daily.dailyStreakModal->ActiveSelf()) << "the panel stays open";

    // Called directly because the button is off by now; the handler has to refuse by itself, and
    // the stored gems stay at 7.
    menu->OnDailyClaimClicked();
    EXPECT_TRUE(Sounds().empty()) << "a second claim the same day does nothing";
    EXPECT_EQ(PlayerPrefs::GetInt("kr_gems"), 7);
    menu->daily.dailyCloseButton->Press();
    EXPECT_FALSE(menu->daily.dailyStreakModal->ActiveSelf());
    EXPECT_EQ(Sounds(), Strings{"click"});
}

// Before the first Play nothing has stored the starting coins yet; a reward adds to them all the same.
TEST_F(MenuDailyPanelsTest, ADayOneRewardBeforeTheFirstPlayAddsToTheStartingCoins)
{
    Engine::Ref<MenuController> menu = StartMenu();
    EXPECT_EQ(menu->coinsText->text, "125");
    menu->daily.dailyClaimButton->Press();
    // The default of -1 tells a key that was never written from a real balance. The sum is the
    // starting 125 plus day 1's reward of 50.
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins", -1), 125 + 50);
    EXPECT_EQ(menu->coinsText->text, "175");
}

TEST_F(MenuDailyPanelsTest, TheSeventhDayPlaysTheMilestoneAndPaysTheMegaReward)
{
    // Six days claimed up to yesterday make today the seventh. Its milestone sound replaces the
    // usual daily reward sound, as the exact list below requires.
    StoreStreak(6, 1);
    Engine::Ref<MenuController> menu = StartMenu();
    menu->daily.dailyClaimButton->Press();
    EXPECT_EQ(Sounds(), Strings{"streak_milestone"});
    EXPECT_EQ(menu->coinsText->text, "1,125") << "the starting 125 and the day's 1,000";
    EXPECT_EQ(menu->tokensText->text, "500");
}

TEST_F(MenuDailyPanelsTest, WithTodayClaimedTheStreakStaysHiddenAndTheIntroMayShow)
{
    // Claimed today, so the streak panel doesn't take the start-up and the intro gets its turn,
    // which also marks it as seen.
    StoreStreak(2, 0);
    PlayerPrefs::DeleteKey(MenuController::PrefSeenIntro);
    Engine::Ref<MenuController> menu = StartMenu();
    EXPECT_FALSE(menu->daily.dailyStreakModal->ActiveSelf());
    EXPECT_TRUE(menu->howToPlayModal->ActiveSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(MenuController::PrefSeenIntro), 1);
}

TEST_F(MenuDailyPanelsTest, OpeningTheBoxShowsThePrizeOnceAndTheWaitAfterwards)
{
    // Today's streak is already claimed, which keeps that panel from opening at the start and
    // covering what is tested here.
    StoreStreak(1, 0);
    Engine::Ref<MenuController> menu = StartMenu();
    menu->mysteryButton->Press();
    ASSERT_TRUE(menu->daily.mysteryModal->ActiveSelf());
    EXPECT_EQ(menu->daily.mysteryOpenLabel->text, "OPEN BOX");
    EXPECT_EQ(menu->daily.mysteryRewardText->text, "Tap to roll a random reward!");
    EXPECT_TRUE(menu->daily.mysteryOpenButton->interactable);
    EXPECT_EQ(menu->daily.mysteryBoxMark->text, "?");
    // A copy taken before the box is opened, because the label's colour is expected to change with
    // the press.
    const Engine::Color openInk = menu->daily.mysteryOpenLabel->color;
    // Discards the sounds of opening the panel, so the next check sees the box alone.
    Sounds();

    menu->daily.mysteryOpenButton->Press();
    EXPECT_EQ(Sounds(), Strings{"mystery_box"});
    EXPECT_EQ(menu->daily.mysteryOpenLabel->text, "OPENED");
    EXPECT_FALSE(menu->daily.mysteryOpenButton->interactable);
    EXPECT_NE(menu->daily.mysteryOpenLabel->color, openInk);
    EXPECT_EQ(menu->daily.mysteryBoxMark->text, "✓") << "the opened box no longer shows its question mark";
    EXPECT_FLOAT_EQ(menu->daily.mysteryBoxLid->LocalRotationZ(), MenuDailyPanels::LidTilt);
    EXPECT_EQ(menu->daily.mysteryBoxLid->AnchoredPosition(), menu->daily.mysteryBoxLidClosedAt + MenuDailyPanels::LidLift);
    const std::string& text = menu->daily.mysteryRewardText->text;
    ASSERT_TRUE(text.starts_with("🎉  ") && text.ends_with("  🎉")) << text;
    // Cuts the decoration from both ends. Sizes are in bytes: the emoji takes 4 and the two spaces
    // 2, so each end is 6. A label of 10 bytes gives a text of 22, and 22 - 12 leaves the 10.
    const std::string label = text.substr(std::string("🎉  ").size(), text.size() - 2 * std::string("🎉  ").size());
    // The prize is random, so the test can't expect one label; it accepts any that the manager's
    // table holds.
    bool known = false;
    for (const DailyMysteryManager::MysteryReward& prize : DailyMysteryManager::Rewards) {
        known = known || prize.label == label;
    }
    EXPECT_TRUE(known) << label;
    EXPECT_NE(menu->coinsText->text + menu->gemsText->text + menu->tokensText->text, "000") << "the balances show the prize";

    menu->OnMysteryOpenClicked();
    EXPECT_TRUE(Sounds().empty());
    menu->daily.mysteryCloseButton->Press();
    // Reopening must refresh the text: the prize was shown once, and the panel now tells the
    // player to wait.
    menu->mysteryButton->Press();
    EXPECT_EQ(menu->daily.mysteryRewardText->text, "Come back tomorrow for another mystery reward.");
}

TEST_F(MenuDailyPanelsTest, TheOpenButtonsOfTheDailyPanelsKeepTheLockout)
{
    StoreStreak(1, 0);
    // StartMenu isn't used here because it waits out the lockout. The managers are launched by
    // hand, and the 0.2 s below end inside it.
    Launch<DailyMysteryManager>();
    Launch<DailyQuestManager>();
    Engine::Ref<MenuController> menu = LoadMenu();
    Seconds(0.2f);
    menu->mysteryButton->Press();
    menu->questsButton->Press();
    EXPECT_FALSE(menu->daily.mysteryModal->ActiveSelf());
    EXPECT_FALSE(menu->daily.questsModal->ActiveSelf());
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(MenuDailyPanelsTest, QuestRowsShowProgressBarsAndClaimStates)
{
    StoreStreak(1, 0);
    // Two quests for three rows: the first is past its goal, the second has a goal of 0, and the
    // third row is left without a quest.
    StoreQuests({MakeQuest("A", 10, 12), MakeQuest("B", 0, 0)});
    Engine::Ref<MenuController> menu = StartMenu();
    // A fill that no quest here would give, so it shows whether refreshing the panel touches the
    // empty row.
    menu->daily.questFillBars[2]->GetRectTransform()->SetAnchorMax({0.4f, 1.0f});
    menu->questsButton->Press();
    ASSERT_TRUE(menu->daily.questsModal->ActiveSelf());

    EXPECT_EQ(menu->daily.questLabels[0]->text, "Quest A\n<size=22>200 coins</size>");
    EXPECT_EQ(menu->daily.questProgress[0]->text, "12/10") << "shown unclamped";
    // The text keeps 12/10, but the bar is limited: 1.2 would reach past its full width.
    EXPECT_FLOAT_EQ(Fill(menu->daily.questFillBars[0]), 1.0f);
    EXPECT_EQ(menu->daily.questClaimLabels[0]->text, "CLAIM");
    EXPECT_TRUE(menu->daily.questClaimButtons[0]->interactable);
    EXPECT_FLOAT_EQ(Fill(menu->daily.questFillBars[1]), 0.0f) << "a goal of 0 shows an empty bar";
    EXPECT_EQ(menu->daily.questLabels[2]->text, "—");
    EXPECT_EQ(menu->daily.questProgress[2]->text, "");
    EXPECT_EQ(menu->daily.questClaimLabels[2]->text, "");
    EXPECT_FALSE(menu->daily.questClaimButtons[2]->interactable);
    EXPECT_FLOAT_EQ(Fill(menu->daily.questFillBars[2]), 0.4f) << "a row without a quest keeps its fill";
}

TEST_F(MenuDailyPanelsTest, ClaimingADoneQuestPaysOnceAndMarksItDone)
{
    StoreStreak(1, 0);
    StoreQuests({MakeQuest("A", 10, 3), MakeQuest("B", 5, 5, 300), MakeQuest("C", 8, 1)});
    Engine::Ref<MenuController> menu = StartMenu();
    menu->questsButton->Press();
    EXPECT_EQ(menu->daily.questClaimLabels[0]->text, "...");
    EXPECT_FALSE(menu->daily.questClaimButtons[0]->interactable);
    Sounds();

    // The button is off for an unfinished quest, so the handler is called directly to show that it
    // checks the progress too.
    menu->OnQuestClaimClicked(0);
    EXPECT_TRUE(Sounds().empty()) << "a quest not done pays nothing";
    menu->daily.questClaimButtons[1]->Press();
    EXPECT_EQ(Sounds(), Strings{"quest_complete"});
    EXPECT_EQ(menu->daily.questClaimLabels[1]->text, "DONE");
    EXPECT_FALSE(menu->daily.questClaimButtons[1]->interactable);
    EXPECT_EQ(menu->coinsText->text, "425") << "the starting 125 and the quest's 300";
    EXPECT_EQ(menu->daily.questProgress[0]->text, "3/10");
    // A quest already paid, an index just past the three rows and a negative one: the handler must
    // ignore them, with no sound and no coins added to the 425.
    menu->OnQuestClaimClicked(1);
    menu->OnQuestClaimClicked(3);
    menu->OnQuestClaimClicked(-1);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 425);
}

} // namespace
} // namespace UiTest
