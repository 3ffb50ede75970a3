/*
 * Prepares a stored streak, launches the manager and compares what it reports and pays with tables
 * of cases. The state lives in two stored values, the last claimed day and the stamp of that
 * claim, which are evaluated on waking, so a test has to write them before Launch. A stamp of
 * yesterday carries the streak on, one of today means already claimed, and a missing, older, later
 * or unreadable one starts again at day 1. A claim adds the reward to the stored balances and
 * writes both values anew.
 */
#include "Support/DailyFeatureFixture.h"

#include "Effects/Progression/DailyLoginManager.h"
#include "Engine/Storage/PlayerPrefs.h"

#include <limits>
#include <optional>
#include <string>

namespace EffectsTest {
namespace {

using Engine::PlayerPrefs;
using Kelvaro::Effects::DailyLoginManager;

class DailyLoginTest : public DailyFeatureFixture {
protected:
    static void StoreStreak(int day, const std::string& stamp)
    {
        PlayerPrefs::SetInt("kr_daily_day", day);
        PlayerPrefs::SetString("kr_daily_last_claim_ticks", stamp);
    }
};

// An empty optional leaves the key out of the store, which is not the same as a stored 0. A
// current day of 0 means that no streak is running.
struct StreakCase {
    const char* name;
    std::optional<int> storedDay;
    std::optional<std::string> stamp;
    int currentDay;
    bool claimedToday;
    int nextDay;
};

TEST_F(DailyLoginTest, TheStoredStreakIsEvaluatedOnWaking)
{
    // The next day is current % 7 + 1, so 3 leads to 4 and 7 back to 1, but a day claimed today
    // keeps its own number. A stored day outside 1 to 7 breaks the streak even with a good stamp:
    // 12 stamped today is neither current nor claimed.
    const StreakCase cases[] = {
        {"first launch", std::nullopt, std::nullopt, 0, false, 1},
        {"day 3 claimed yesterday", 3, StampDaysAgo(1), 3, false, 4},
        {"day 7 claimed yesterday", 7, StampDaysAgo(1), 7, false, 1},
        {"day 5 two days ago", 5, StampDaysAgo(2), 0, false, 1},
        {"day 6 claimed today", 6, StampDaysAgo(0), 6, true, 6},
        {"stamp after today", 4, StampDaysAgo(-1), 0, false, 1},
        {"stamp 0", 4, std::string("0"), 0, false, 1},
        {"negative stamp", 4, std::string("-5"), 0, false, 1},
        {"stamp is no number", 4, std::string("yesterday"), 0, false, 1},
        {"stamp past the last date", 4, std::to_string(std::numeric_limits<std::int64_t>::max()), 0, false, 1},
        {"negative stored day", -3, StampDaysAgo(1), 0, false, 1},
        {"stored day past the cycle", 12, StampDaysAgo(0), 0, false, 1},
    };
    for (const StreakCase& c : cases) {
        // The store is static and outlives the manager, so the values of the previous case must go
        // first.
        PlayerPrefs::DeleteAll();
        if (c.storedDay) {
            PlayerPrefs::SetInt("kr_daily_day", *c.storedDay);
        }
        if (c.stamp) {
            PlayerPrefs::SetString("kr_daily_last_claim_ticks", *c.stamp);
        }
        const Engine::Ref<DailyLoginManager> streak = Launch<DailyLoginManager>();
        EXPECT_EQ(streak->CurrentStreakDay(), c.currentDay) << c.name;
        EXPECT_EQ(streak->ClaimedToday(), c.claimedToday) << c.name;
        EXPECT_EQ(streak->NextClaimDay(), c.nextDay) << c.name;
        Engine::Object::Destroy(streak->GetGameObject());
        Frames(1);
    }
}

// stampDaysAgo has an effect when storedDay is set and is ignored otherwise; a negative value is a
// stamp in the future.
struct ClaimCase {
    const char* name;
    std::optional<int> storedDay;
    int stampDaysAgo;
    int paidDay;
    int coins;
    int gems;
    int tokens;
};

TEST_F(DailyLoginTest, AClaimPaysTheNextDayIntoTheStoredBalancesAndStampsToday)
{
    const ClaimCase cases[] = {
        {"first claim", std::nullopt, 0, 1, 50, 0, 0},
        {"after day 3 yesterday", 3, 1, 4, 0, 5, 0},
        {"after day 7 yesterday", 7, 1, 1, 50, 0, 0},
        {"after a missed day", 5, 3, 1, 50, 0, 0},
        {"after a stamp in the future", 2, -4, 1, 50, 0, 0},
        {"day 7", 6, 1, 7, 1000, 0, 500},
    };
    for (const ClaimCase& c : cases) {
        PlayerPrefs::DeleteAll();
        // Balances above 0 show that a reward is added and does not replace them: after day 4, 2
        // gems become 7 and the 10 coins stay.
        PlayerPrefs::SetInt("kr_coins", 10);
        PlayerPrefs::SetInt("kr_gems", 2);
        if (c.storedDay) {
            StoreStreak(*c.storedDay, StampDaysAgo(c.stampDaysAgo));
        }
        const Engine::Ref<DailyLoginManager> streak = Launch<DailyLoginManager>();
        const std::optional<DailyLoginManager::DayReward> paid = streak->ClaimToday();
        ASSERT_TRUE(paid) << c.name;
        EXPECT_EQ(paid->day, c.paidDay) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 10 + c.coins) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("kr_gems"), 2 + c.gems) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("kr_tokens", 0), c.tokens) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("kr_daily_day"), c.paidDay) << c.name;
        EXPECT_EQ(PlayerPrefs::GetString("kr_daily_last_claim_ticks"), StampDaysAgo(0)) << c.name;
        EXPECT_EQ(streak->CurrentStreakDay(), c.paidDay) << c.name << ": the menu picks the sound by it";
        EXPECT_TRUE(streak->ClaimedToday()) << c.name;
        EXPECT_EQ(streak->NextClaimDay(), c.paidDay) << c.name;
        Engine::Object::Destroy(streak->GetGameObject());
        Frames(1);
    }
}

TEST_F(DailyLoginTest, ASecondClaimOnTheSameDayPaysNothingAlsoAfterARelaunch)
{
    Engine::Ref<DailyLoginManager> streak = Launch<DailyLoginManager>();
    ASSERT_TRUE(streak->ClaimToday());
    EXPECT_FALSE(streak->ClaimToday());
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 50);

    streak = Relaunch(streak);
    EXPECT_TRUE(streak->ClaimedToday());
    EXPECT_FALSE(streak->ClaimToday());
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 50);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_daily_day"), 1);
}

TEST_F(DailyLoginTest, ABrokenStreakKeepsTheStoredDayUntilTheNextClaim)
{
    StoreStreak(5, StampDaysAgo(2));
    const Engine::Ref<DailyLoginManager> streak = Launch<DailyLoginManager>();
    // Launching evaluates the broken streak without writing the result back; the claim then
    // replaces 5 with 1.
    EXPECT_EQ(PlayerPrefs::GetInt("kr_daily_day"), 5);
    streak->ClaimToday();
    EXPECT_EQ(PlayerPrefs::GetInt("kr_daily_day"), 1);
}

TEST_F(DailyLoginTest, SevenConsecutiveDaysPayTheWholeTableAndStartOver)
{
    Engine::Ref<DailyLoginManager> streak = Launch<DailyLoginManager>();
    int coins = 0;
    // The eighth claim wraps round, (8 - 1) % 7 + 1 = 1, which is why 50 coins appear twice in the
    // sum below.
    for (int day = 1; day <= 8; ++day) {
        const std::optional<DailyLoginManager::DayReward> paid = streak->ClaimToday();
        ASSERT_TRUE(paid);
        EXPECT_EQ(paid->day, (day - 1) % 7 + 1);
        coins += paid->coins;
        // The date moves first, so the relaunched manager sees the claim just made as yesterday's.
        AdvanceDays(1);
        streak = Relaunch(streak);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 50 + 100 + 200 + 500 + 1000 + 50);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), coins);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_gems"), 15);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_tokens"), 500);
    // rfind with position 0 can match at the start alone, so this is a prefix test; what follows
    // the second bar is left open.
    EXPECT_EQ(PlayerPrefs::GetString("kr_pending_earns").rfind("daily_streak|500|", 0), 0u)
        << "the day-7 tokens are an earn on the server's ledger, queued with the claim";
}

TEST_F(DailyLoginTest, ARewardStopsAtTheLargestBalanceInsteadOfWrapping)
{
    // Ten below the limit, the 50 coins of day 1 would overflow a signed int in a plain addition.
    PlayerPrefs::SetInt("kr_coins", std::numeric_limits<int>::max() - 10);
    Launch<DailyLoginManager>()->ClaimToday();
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), std::numeric_limits<int>::max());
}

TEST_F(DailyLoginTest, AStreakEvaluatedAtLaunchHoldsAcrossMidnight)
{
    StoreStreak(3, StampDaysAgo(1));
    const Engine::Ref<DailyLoginManager> streak = Launch<DailyLoginManager>();
    // The stored stamp is now two days old, which a fresh evaluation would treat as a broken
    // streak. StampDaysAgo(0) below is worked out after this move and so names the new day.
    AdvanceDays(1);
    const std::optional<DailyLoginManager::DayReward> paid = streak->ClaimToday();
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->day, 4) << "the launch found the streak intact";
    EXPECT_EQ(PlayerPrefs::GetString("kr_daily_last_claim_ticks"), StampDaysAgo(0));
}

} // namespace
} // namespace EffectsTest
