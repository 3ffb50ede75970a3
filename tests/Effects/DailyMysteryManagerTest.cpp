/*
 * Checks the weighted prize table on its own and then a box that opens once a day. A roll from 0
 * to 99 picks a row by running weight; Open draws one such roll, pays the prize into the stored
 * balances and writes today's stamp. That stamp, compared with the current date on launch or
 * through EvaluateState, decides whether the box counts as open. The fixture moves the date, so
 * one test can cover many days.
 */
#include "Support/DailyFeatureFixture.h"

#include "Effects/Progression/DailyMysteryManager.h"
#include "Engine/Base/Random.h"
#include "Engine/Storage/PlayerPrefs.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace EffectsTest {
namespace {

using Engine::PlayerPrefs;
using Kelvaro::Effects::DailyMysteryManager;

using MysteryTest = DailyFeatureFixture;

TEST_F(MysteryTest, RollsPickTheFirstRowWhoseRunningWeightExceedsThem)
{
    // Rows are tried at their first and last rolls. The running weights are 40, 65, 80, 90, 95, 99
    // and 100, so 39 is still below 40, while 40 is not and goes to the second row.
    const std::pair<int, const char*> cases[] = {
        {0, "+100 coins"},  {39, "+100 coins"},   {40, "+250 coins"},   {64, "+250 coins"},
        {65, "+500 coins"}, {79, "+500 coins"},   {80, "+5 gems"},      {89, "+5 gems"},
        {90, "+1,000 coins"}, {94, "+1,000 coins"}, {95, "+50 tokens"}, {98, "+50 tokens"},
        {99, "JACKPOT! +5,000 coins + 25 gems"},
    };
    ASSERT_EQ(DailyMysteryManager::TotalWeight(), 100);
    for (const auto& [roll, label] : cases) {
        EXPECT_EQ(DailyMysteryManager::RewardForRoll(roll).label, label) << "roll " << roll;
    }
    const DailyMysteryManager::MysteryReward& jackpot = DailyMysteryManager::RewardForRoll(99);
    EXPECT_EQ(jackpot.coins, 5000);
    EXPECT_EQ(jackpot.gems, 25);
}

// The label is what the player is promised: each prize pays every amount its label names and nothing else.
TEST_F(MysteryTest, EachPrizePaysWhatItsLabelSays)
{
    // A comma goes before a digit when the digits from it to the end are a multiple of three: in
    // 1000 the digit at index 1 has 3 left, giving 1,000.
    const auto grouped = [](std::int32_t amount) {
        const std::string digits = std::to_string(amount);
        std::string text;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) {
                text += ',';
            }
            text += digits[i];
        }
        return text;
    };
    for (const DailyMysteryManager::MysteryReward& prize : DailyMysteryManager::Rewards) {
        SCOPED_TRACE(prize.label);
        int named = 0;
        for (const auto& [amount, unit] : {std::pair{prize.coins, " coins"}, std::pair{prize.gems, " gems"},
                                           std::pair{prize.tokens, " tokens"}}) {
            if (amount != 0) {
                ++named;
                const std::size_t at = prize.label.find(grouped(amount) + unit);
                ASSERT_NE(at, std::string::npos) << amount << unit;
                // The next check reads the character before the match, so a match at index 0 has
                // to stop the test here.
                ASSERT_GT(at, 0u);
                // Without this, an amount of 50 coins would be found inside +250 coins. The space
                // is allowed for the jackpot's second part, + 25 gems.
                EXPECT_TRUE(prize.label[at - 1] == '+' || prize.label[at - 1] == ' ') << "no longer number";
            }
        }
        // There is one plus sign per amount, two for the jackpot, so a label that promises
        // something unpaid would not add up.
        EXPECT_EQ(named, static_cast<int>(std::count(prize.label.begin(), prize.label.end(), '+')));
    }
}

TEST_F(MysteryTest, EveryRollOfTheRangeFollowsTheWeights)
{
    std::map<std::string, int> rollsPerPrize;
    for (int roll = 0; roll < DailyMysteryManager::TotalWeight(); ++roll) {
        ++rollsPerPrize[DailyMysteryManager::RewardForRoll(roll).label];
    }
    for (const DailyMysteryManager::MysteryReward& row : DailyMysteryManager::Rewards) {
        // A label that no roll reached reads as 0 from the map and fails against its weight.
        // Labels must differ, or two rows would share one count.
        EXPECT_EQ(rollsPerPrize[row.label], row.weight) << row.label;
    }
}

struct StampCase {
    const char* name;
    std::optional<std::string> stamp;
    bool openedToday;
};

TEST_F(MysteryTest, OnlyAStampOfTodayMeansTheBoxIsOpen)
{
    // A stamp later than today leaves the box unopened, so a clock that was set back does not lock
    // it until that date comes.
    const StampCase cases[] = {
        {"never opened", std::nullopt, false},
        {"opened today", StampDaysAgo(0), true},
        {"opened yesterday", StampDaysAgo(1), false},
        {"stamp after today", StampDaysAgo(-2), false},
        {"stamp 0", std::string("0"), false},
        {"negative stamp", std::string("-1"), false},
        {"no number", std::string("12ab"), false},
        {"past the last date", std::string("9223372036854775807"), false},
    };
    for (const StampCase& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.stamp) {
            PlayerPrefs::SetString("kr_mystery_last_open_ticks", *c.stamp);
        }
        const Engine::Ref<DailyMysteryManager> box = Launch<DailyMysteryManager>();
        EXPECT_EQ(box->OpenedToday(), c.openedToday) << c.name;
        Engine::Object::Destroy(box->GetGameObject());
        Frames(1);
    }
}

TEST_F(MysteryTest, AnOpeningPaysOnePrizeIntoTheStoreOncePerDay)
{
    PlayerPrefs::SetString("kr_mystery_last_open_ticks", StampDaysAgo(1));
    Engine::Ref<DailyMysteryManager> box = Launch<DailyMysteryManager>();
    const std::optional<DailyMysteryManager::MysteryReward> prize = box->Open();
    ASSERT_TRUE(prize);
    // The default of -1 makes a missing key fail even when the prize holds no coins or no gems, so
    // both balances have to be written.
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins", -1), prize->coins);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_gems", -1), prize->gems);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_tokens", 0), prize->tokens);
    EXPECT_EQ(PlayerPrefs::GetString("kr_mystery_last_open_ticks"), StampDaysAgo(0));
    EXPECT_TRUE(box->OpenedToday());

    EXPECT_FALSE(box->Open());
    box = Relaunch(box);
    EXPECT_TRUE(box->OpenedToday());
    EXPECT_FALSE(box->Open());
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins", -1), prize->coins);
}

// A box opened on each of many days pays the prize of one roll of the engine's random source over the
// whole weight, so that every prize comes up.
TEST_F(MysteryTest, EachOpeningPaysThePrizeOfOneRollOverTheWholeWeight)
{
    const Engine::Ref<DailyMysteryManager> box = Launch<DailyMysteryManager>();
    std::set<std::string> prizes;
    for (int day = 0; day < 400; ++day) {
        Engine::Random::InitState(day);
        const std::string expected = DailyMysteryManager::RewardForRoll(Engine::Random::Range(0, DailyMysteryManager::TotalWeight())).label;
        // The expected roll moved the generator on, so it is seeded again; another draw before
        // Open takes its own would make the two prizes differ.
        Engine::Random::InitState(day);
        AdvanceDays(1);
        box->EvaluateState();
        const std::optional<DailyMysteryManager::MysteryReward> prize = box->Open();
        ASSERT_TRUE(prize);
        EXPECT_EQ(prize->label, expected) << "day " << day;
        prizes.insert(prize->label);
    }
    // The jackpot has a weight of 1 in 100, so 400 days leave room for it, and the fixed seeds
    // repeat the same rolls in each run.
    EXPECT_EQ(prizes.size(), DailyMysteryManager::Rewards.size());
}

TEST_F(MysteryTest, ABoxLeftClosedBeforeMidnightOpensAfterItWithTheNewDate)
{
    const Engine::Ref<DailyMysteryManager> box = Launch<DailyMysteryManager>();
    // The date changes between launch and opening, so a stamp taken from the launch would be a day
    // old in the check below.
    AdvanceDays(1);
    ASSERT_TRUE(box->Open());
    EXPECT_EQ(PlayerPrefs::GetString("kr_mystery_last_open_ticks"), StampDaysAgo(0));
}

} // namespace
} // namespace EffectsTest
