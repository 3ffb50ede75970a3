/*
 * Covers the state of a run: its starting values, the tray of three slots, the lookups for
 * jackpots and missions, and the arithmetic of a jackpot meter. A meter's life is followed in
 * order: AddFill raises fill and prize until it reports full, then ConsumePayout takes 100 off the
 * fill and reseeds the prize. The extreme values check that neither step overflows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Core/GameState.h"

using namespace Kelvaro::Core;

TEST(GameStateTest, FreshStateDefaults)
{
    const GameState state;
    EXPECT_EQ(state.Bet, 1);
    EXPECT_EQ(state.PendingMult, 1);
    EXPECT_EQ(state.SelectedIdx, -1);
    EXPECT_EQ(state.CurrentLevel, 1);
    EXPECT_EQ(state.Coins, 0);
    EXPECT_EQ(state.LastDailyLoginUtcTicks, 0);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(state.Pieces[slot], nullptr);
        EXPECT_TRUE(state.ReelFaces[slot].empty());
        EXPECT_FALSE(state.Held[slot]);
    }
    EXPECT_TRUE(state.Jackpots.empty());
    EXPECT_TRUE(state.Missions.empty());
    EXPECT_TRUE(state.TrayEmpty());
    EXPECT_EQ(state.HeldCount(), 0);
}

TEST(GameStateTest, TrayIsNotEmptyWhileAnySlotHoldsAPiece)
{
    GameState state;
    state.Pieces[2] = std::make_shared<Piece>();
    EXPECT_FALSE(state.TrayEmpty());
    // The count goes by the flags alone: slot 0 has no piece and is still counted.
    state.Held[0] = true;
    state.Held[2] = true;
    EXPECT_EQ(state.HeldCount(), 2);
}

TEST(GameStateTest, LookupsGiveTheFirstExactMatchOrNone)
{
    GameState state;
    EXPECT_EQ(state.GetJackpot(JackpotTier::Grand), nullptr);

    // With two meters of one tier the first wins, the reverse of the lookups in GameData, where
    // the later duplicate does.
    state.Jackpots.push_back({JackpotTier::Major, 1, 0, 100, 1});
    state.Jackpots.push_back({JackpotTier::Major, 2, 0, 100, 2});
    ASSERT_NE(state.GetJackpot(JackpotTier::Major), nullptr);
    EXPECT_EQ(state.GetJackpot(JackpotTier::Major)->Value, 1);
    // The pointer leads to the stored meter, so writing through it changes the state itself.
    state.GetJackpot(JackpotTier::Major)->Fill = 40;
    EXPECT_EQ(state.Jackpots[0].Fill, 40);

    state.Missions.push_back({"Spins", "SPIN THE REELS", "", 12, 0, 500});
    EXPECT_EQ(state.GetMission("spins"), nullptr);
    ASSERT_NE(state.GetMission("Spins"), nullptr);
    EXPECT_EQ(state.GetMission("Spins")->Reward, 500);
}

TEST(MissionStateTest, DoneOnceCurrentReachesGoal)
{
    EXPECT_TRUE((MissionState{"a", "", "", 12, 12, 0}.Done()));
    EXPECT_TRUE((MissionState{"a", "", "", 0, 0, 0}.Done()));
    EXPECT_FALSE((MissionState{"a", "", "", 12, 11, 0}.Done()));
}

TEST(JackpotStateTest, AddFillGrowsFillAndPrizeAndReportsFull)
{
    JackpotState meter;
    meter.Fill = 80;
    meter.Value = 1000;
    EXPECT_FALSE(meter.AddFill(0, 500));
    EXPECT_EQ(meter.Fill, 80);
    EXPECT_EQ(meter.Value, 1000);
    // An amount of zero or less is ignored as a whole, so the prize does not grow either.
    EXPECT_FALSE(meter.AddFill(-3, 500));
    EXPECT_EQ(meter.Value, 1000);

    EXPECT_FALSE(meter.AddFill(10, 100));
    // The fill goes from 80 to 90 and then 105. It is not cut at 100, because the excess carries
    // over after the payout.
    EXPECT_TRUE(meter.AddFill(15, 400));
    EXPECT_EQ(meter.Fill, 105);
    EXPECT_EQ(meter.Value, 1500);
}

TEST(JackpotStateTest, AddFillSaturatesInsteadOfWrapping)
{
    JackpotState meter;
    // One below the limit, so adding 10 would overflow, which is undefined for signed integers.
    meter.Fill = INT32_MAX - 1;
    meter.Value = INT64_MAX - 1;
    EXPECT_TRUE(meter.AddFill(10, 10));
    EXPECT_EQ(meter.Fill, INT32_MAX);
    EXPECT_EQ(meter.Value, INT64_MAX);
}

TEST(JackpotStateTest, ConsumePayoutCarriesOvershootAndKeepsAFractionInSinglePrecision)
{
    struct PayoutCase {
        int fill;
        std::int64_t value;
        std::int64_t base;
        int fillAfter;
        std::int64_t valueAfter;
    };
    // The fill loses 100 but stops at 0, and the prize becomes a quarter of itself or the base,
    // whichever is larger: 8000000 gives 2000000, while 40 gives 10 and falls back to 10000. As a
    // float 123456789 becomes 123456792, and a quarter of that is 30864198; exact arithmetic would
    // give 30864197.
    const PayoutCase cases[] = {
        {105, 1234567, 1000000, 5, 1000000},
        {60, 8000000, 1000000, 0, 2000000},
        {130, 123456789, 1000000, 30, 30864198},
        {100, 40, 10000, 0, 10000},
    };
    for (const PayoutCase& c : cases) {
        JackpotState meter;
        meter.Fill = c.fill;
        meter.Value = c.value;
        meter.Base = c.base;
        meter.ConsumePayout(0.25f);
        EXPECT_EQ(meter.Fill, c.fillAfter) << c.value;
        EXPECT_EQ(meter.Value, c.valueAfter) << c.value;
    }
}

TEST(JackpotStateTest, ConsumePayoutOfAHugePrizeStaysInRange)
{
    JackpotState meter;
    // As a float this rounds up to 2 to the power 63, one past the largest value, so converting it
    // back needs a cap.
    meter.Value = INT64_MAX;
    meter.ConsumePayout(1.0f);
    EXPECT_EQ(meter.Value, INT64_MAX);
}

TEST(JackpotStateTest, FillPercentIsClampedToZeroOne)
{
    JackpotState meter;
    const std::pair<int, float> cases[] = {{50, 0.5f}, {150, 1.0f}, {-20, 0.0f}, {0, 0.0f}, {100, 1.0f}};
    for (auto [fill, percent] : cases) {
        meter.Fill = fill;
        EXPECT_FLOAT_EQ(meter.FillPercent(), percent) << fill;
    }
}
