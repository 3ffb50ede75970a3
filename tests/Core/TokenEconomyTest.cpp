/*
 * Checks how loyalty tokens are earned, added to the game state and reported to a replaceable
 * sink. An award raises the balance and the lifetime total and hands its reason and amount to the
 * sink, or is held until one is installed. The sink is static state shared by all tests, so the
 * fixture installs a recording one before each test and removes it afterwards. Time comes in as a
 * parameter, which lets the tests place claims exactly around midnight.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/GameState.h"
#include "Core/TokenEconomy.h"
#include "Engine/Base/UtcClock.h"
#include "Support/LogRecorder.h"

using namespace Kelvaro::Core;
using Engine::UtcClock;

namespace {

struct Earn {
    std::string Reason;
    int Amount;
};

// A sink that keeps what it is handed, so a test sees exactly which earns went to the ledger.
class TokenEconomyTest : public ::testing::Test {
protected:
    GameState state;
    std::vector<Earn> earns;

    void SetUp() override
    {
        TokenEconomy::SetEarnSink([this](const std::string& reason, int amount, const std::function<void()>&) { earns.push_back({reason, amount}); });
    }

    // The sink captures this fixture, so it must be gone before the fixture is destroyed; a later
    // award would otherwise write into a dead object.
    void TearDown() override { TokenEconomy::SetEarnSink({}); }

    const std::vector<Earn>& ReportedEarns() const { return earns; }

    void ExpectBalances(int tokens, std::int64_t lifetime) const
    {
        EXPECT_EQ(state.LoyaltyTokens, tokens);
        EXPECT_EQ(state.LifetimeTokensEarned, lifetime);
    }
};

// Keeps the cases in a single month, so only the day and the time of day vary. The result is in
// UTC ticks.
std::int64_t At(int day, int hour, int minute)
{
    return UtcClock::FromDate(2026, 3, static_cast<unsigned>(day), hour, minute);
}

} // namespace

TEST_F(TokenEconomyTest, DailyLoginPaysOncePerUtcDate)
{
    // The stamp holds the midnight of the day, not the moment of the claim. A claim one minute
    // after 23:59 therefore pays, because the date has changed, while one at 23:59 on the 10th
    // does not.
    state.LastDailyLoginUtcTicks = UtcClock::MidnightTicks(At(9, 23, 59));
    EXPECT_EQ(TokenEconomy::TryClaimDailyLogin(&state, At(10, 0, 0)), 50);
    EXPECT_EQ(state.LastDailyLoginUtcTicks, At(10, 0, 0));
    EXPECT_EQ(TokenEconomy::TryClaimDailyLogin(&state, At(10, 0, 1)), 0);
    EXPECT_EQ(TokenEconomy::TryClaimDailyLogin(&state, At(10, 23, 59)), 0);
    EXPECT_EQ(TokenEconomy::TryClaimDailyLogin(&state, At(11, 0, 0)), 50);
    ExpectBalances(100, 100);

    ASSERT_EQ(ReportedEarns().size(), 2u);
    EXPECT_EQ(ReportedEarns()[0].Reason, "daily_login");
    EXPECT_EQ(ReportedEarns()[0].Amount, 50);
}

// A claim's save (the daily-login stamp, a level's pass) goes to the sink, which runs it in the save of
// its own record of the award; only without a sink is it saved on its own.
TEST_F(TokenEconomyTest, AClaimIsSavedByTheSinkTogetherWithItsAward)
{
    std::vector<std::string> order;
    const auto saveClaim = [&order] { order.push_back("claim saved"); };
    TokenEconomy::SetEarnSink([&order](const std::string& reason, int, const std::function<void()>& saveAlongside) {
        order.push_back(reason + " recorded");
        // The sink must receive a callable save, and running it here is what puts "claim saved"
        // after the record. The economy must not run it as well, or the order list would hold a
        // second entry.
        ASSERT_TRUE(saveAlongside);
        saveAlongside();
    });
    TokenEconomy::TryClaimDailyLogin(&state, At(10, 9, 0), saveClaim);
    EXPECT_EQ(order, (std::vector<std::string>{"daily_login recorded", "claim saved"}));
    order.clear();
    TokenEconomy::AwardLevelUp(&state, saveClaim);
    EXPECT_EQ(order, (std::vector<std::string>{"level_up recorded", "claim saved"}));

    order.clear();
    TokenEconomy::SetEarnSink({});
    // The 10th has already been claimed on this state, so a new date is needed for an award, and
    // with it a save, to happen.
    TokenEconomy::TryClaimDailyLogin(&state, At(11, 9, 0), saveClaim);
    EXPECT_EQ(order, (std::vector<std::string>{"claim saved"}));
}

TEST_F(TokenEconomyTest, DailyLoginStoredInTheFutureOrNeverAlwaysPays)
{
    struct ClaimCase {
        std::int64_t stored;
        std::int64_t now;
    };
    // A stamp ahead of now, as after a clock set back, must not lock the player out until that
    // date. Zero and negative stamps count as never claimed.
    const ClaimCase cases[] = {{At(20, 0, 0), At(12, 15, 30)}, {0, At(12, 8, 0)}, {-5, At(12, 8, 0)}};
    for (const ClaimCase& c : cases) {
        state.LastDailyLoginUtcTicks = c.stored;
        EXPECT_EQ(TokenEconomy::TryClaimDailyLogin(&state, c.now), 50);
        // The future stamp is replaced by today's midnight, so the once-per-date rule works again
        // from here.
        EXPECT_EQ(state.LastDailyLoginUtcTicks, UtcClock::MidnightTicks(c.now));
    }
    EXPECT_EQ(TokenEconomy::TryClaimDailyLogin(nullptr, At(12, 8, 0)), 0);
}

TEST_F(TokenEconomyTest, SessionTimePaysEveryFullFiveMinutes)
{
    EXPECT_EQ(TokenEconomy::AccrueSessionTime(&state, 299.9f), 0);
    EXPECT_TRUE(ReportedEarns().empty());
    // 299.9 + 0.2 = 300.1 seconds crosses the 300-second interval once, and the remaining 0.1 is
    // carried over instead of being dropped.
    EXPECT_EQ(TokenEconomy::AccrueSessionTime(&state, 0.2f), 25);
    EXPECT_NEAR(state.SessionSecondsAccrued, 0.1f, 0.001f);
    ExpectBalances(25, 25);

    const float before = state.SessionSecondsAccrued;
    EXPECT_EQ(TokenEconomy::AccrueSessionTime(&state, 0.0f), 0);
    EXPECT_EQ(TokenEconomy::AccrueSessionTime(&state, -50.0f), 0);
    // Adding NaN or infinity would spoil the stored seconds for good, so such steps have to be
    // ignored before they reach the sum.
    EXPECT_EQ(TokenEconomy::AccrueSessionTime(&state, std::nanf("")), 0);
    EXPECT_EQ(TokenEconomy::AccrueSessionTime(&state, INFINITY), 0);
    EXPECT_EQ(TokenEconomy::AccrueSessionTime(nullptr, 400.0f), 0);
    EXPECT_EQ(state.SessionSecondsAccrued, before);
    EXPECT_EQ(ReportedEarns().size(), 1u);
}

TEST_F(TokenEconomyTest, OneLongStepPaysOnceForEachInterval)
{
    EXPECT_EQ(TokenEconomy::AccrueSessionTime(&state, 900.0f), 75);
    ExpectBalances(75, 75);
    // 900 seconds are three intervals, reported as three earns of 25 and not as one of 75.
    ASSERT_EQ(ReportedEarns().size(), 3u);
    for (const Earn& earn : ReportedEarns()) {
        EXPECT_EQ(earn.Reason, "session_5min");
        EXPECT_EQ(earn.Amount, 25);
    }
}

TEST_F(TokenEconomyTest, AStepBeyondFloatPrecisionEnds)
{
    // At this size a float cannot represent a change of 300, so taking off one interval at a time
    // would never get below the limit. The call has to return and still leave less than one
    // interval.
    TokenEconomy::AccrueSessionTime(&state, 1e30f);
    EXPECT_LT(state.SessionSecondsAccrued, TokenEconomy::SessionAwardIntervalSeconds);
}

TEST_F(TokenEconomyTest, FixedAwardsPayTheirAmountAndReportTheirReason)
{
    struct AwardCase {
        int (*award)(GameState*);
        int amount;
        const char* reason;
    };
    const AwardCase cases[] = {{TokenEconomy::AwardMissionDone, 100, "mission"},
                               {TokenEconomy::AwardRewardedVideo, 50, "rewarded_video"},
                               {[](GameState* s) { return TokenEconomy::AwardLevelUp(s); }, 200, "level_up"}};
    int total = 0;
    for (const AwardCase& c : cases) {
        EXPECT_EQ(c.award(&state), c.amount);
        // A null state pays nothing and must also report nothing, which the final count of three
        // earns confirms.
        EXPECT_EQ(c.award(nullptr), 0);
        total += c.amount;
        EXPECT_EQ(ReportedEarns().back().Reason, c.reason);
        EXPECT_EQ(ReportedEarns().back().Amount, c.amount);
    }
    ExpectBalances(total, total);
    EXPECT_EQ(ReportedEarns().size(), 3u);
}

TEST_F(TokenEconomyTest, BalanceStopsAtTheTopInsteadOfWrapping)
{
    state.LoyaltyTokens = INT_MAX - 10;
    // The return value is the full award even though only 10 of the 200 tokens fit into the
    // balance.
    EXPECT_EQ(TokenEconomy::AwardLevelUp(&state), 200);
    EXPECT_EQ(state.LoyaltyTokens, INT_MAX);
}

TEST_F(TokenEconomyTest, AwardsWithoutASinkAreHeldAndHandedToTheNextOneInOrder)
{
    TokenEconomy::SetEarnSink({});
    TokenEconomy::AwardMissionDone(&state);
    TokenEconomy::AwardLevelUp(&state);
    // Holding back the report does not hold back the tokens: 100 + 200 are credited at once.
    ExpectBalances(300, 300);
    EXPECT_TRUE(ReportedEarns().empty());

    std::vector<std::string> handed;
    // Installing the sink delivers the held awards inside this call. The video award made during
    // the first delivery goes straight to the sink, so it lands between the two held ones.
    TokenEconomy::SetEarnSink([&](const std::string& reason, int amount, const std::function<void()>&) {
        handed.push_back(reason + "+" + std::to_string(amount));
        if (reason == "mission") {
            TokenEconomy::AwardRewardedVideo(&state); // while the held ones are handed over
        }
    });
    EXPECT_EQ(handed, (std::vector<std::string>{"mission+100", "rewarded_video+50", "level_up+200"}));

    TokenEconomy::SetEarnSink({});
    // Installing a sink again must not replay the awards that were already delivered.
    TokenEconomy::SetEarnSink([&](const std::string& reason, int amount, const std::function<void()>&) { handed.push_back(reason + "+" + std::to_string(amount)); });
    EXPECT_EQ(handed.size(), 3u) << "an award is handed over once";
}

TEST_F(TokenEconomyTest, AFailingSinkIsLoggedAndTheAwardStillPays)
{
    EngineTest::LogRecorder log;
    // The exception must not escape the award call or undo the credit; it ends as a warning that
    // names the reason and the error text.
    TokenEconomy::SetEarnSink([](const std::string&, int, const std::function<void()>&) { throw std::runtime_error("ledger down"); });
    EXPECT_EQ(TokenEconomy::AwardLevelUp(&state), 200);
    ExpectBalances(200, 200);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[TokenEconomy] ReportToServer(level_up) failed: ledger down"));
}

TEST(TokenEconomyPriceTest, GiftCardPrices)
{
    // Only the listed card values have a price. Others, such as 20, cost 0, which means not
    // offered rather than free.
    const std::pair<int, int> cases[] = {{5, 200000}, {10, 380000}, {25, 900000}, {50, 1800000}, {100, 3500000}, {20, 0}, {0, 0}, {-5, 0}};
    for (auto [dollars, tokens] : cases) {
        EXPECT_EQ(TokenEconomy::CostForDenominationUsd(dollars), tokens) << dollars;
    }
}
