#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Core/LineClearRules.h"

using namespace Kelvaro::Core;

namespace {

class LineClearRulesTest : public ::testing::Test {
protected:
    BoardGrid grid{8};
    GameState state;
    std::vector<int> picksAskedFor;

    void Fill(int x, int y, PowerType power = PowerType::None)
    {
        Cell cell;
        cell.Power = power;
        grid.PlaceSingle(x, y, cell);
    }

    void FillRow(int y)
    {
        for (int x = 0; x < grid.Size; ++x) {
            Fill(x, y);
        }
    }

    // Zaps take the last of their candidate rows.
    LineClearOutcome Resolve(int goldBonus = 500)
    {
        return LineClearRules::Resolve(grid, grid.FindFullLines(), state, goldBonus, [this](int count) {
            picksAskedFor.push_back(count);
            return count - 1;
        });
    }
};

// A row and a column crossing, the row holding a gold and a rainbow cell, multiplier 3 with one use,
// bet 1, the tray's first clear.
TEST_F(LineClearRulesTest, CrossingLinesWithGoldAndRainbowAtAPendingMultiplier)
{
    FillRow(3);
    for (int y = 0; y < 8; ++y) {
        Fill(5, y);
    }
    Fill(0, 3, PowerType::Gold);
    Fill(1, 3, PowerType::Rainbow);
    state.PendingMult = 3;
    state.PendingMultUses = 1;

    const LineClearOutcome clear = Resolve();
    EXPECT_EQ(clear.Lines, 2);
    EXPECT_EQ(clear.ClearSet.size(), 15u);
    EXPECT_EQ(clear.Golds, 1);
    EXPECT_EQ(clear.Rainbows, 1);
    EXPECT_EQ(clear.LineScore, 42 * 3);
    EXPECT_EQ(clear.LineCoins, 25 * 2 * 3 + 500);
    EXPECT_EQ(clear.PendingMult, 1);
    EXPECT_EQ(clear.PendingMultUses, 0);
    EXPECT_EQ(clear.MiniFill, 24);
    EXPECT_EQ(clear.MinorFill, 6);
    EXPECT_EQ(clear.MajorFill, 2);
    EXPECT_EQ(clear.ChainLevel, 1);
    EXPECT_FALSE(clear.PaysCombo());
    EXPECT_EQ(clear.TotalCoinGain(), 650);
}

TEST_F(LineClearRulesTest, TheSecondClearOfATrayPaysAComboAtTheMultiplierBeforeItsUseIsSpent)
{
    FillRow(6);
    state.ChainsThisTray = 1;
    state.Bet = 2;
    state.PendingMult = 2;
    state.PendingMultUses = 1;

    const LineClearOutcome clear = Resolve();
    EXPECT_EQ(clear.ChainLevel, 2);
    EXPECT_EQ(clear.ComboScore, 50 * 2);
    EXPECT_EQ(clear.ComboCoins, 60) << "combo coins take the bet but no multiplier";
    EXPECT_EQ(clear.TotalCoinGain(), 10 * 2 * 2 + 60);
}

// Each zap asks for a row among those still holding cells that are not leaving; a later zap never
// picks the row an earlier one took.
TEST_F(LineClearRulesTest, ZapsPickAmongTheRowsStillHoldingCells)
{
    FillRow(0);
    Fill(2, 0, PowerType::Zap);
    Fill(4, 0, PowerType::Zap);
    Fill(1, 3);
    Fill(6, 5);
    const LineClearOutcome clear = Resolve();
    EXPECT_EQ(picksAskedFor, (std::vector<int>{2, 1}));
    EXPECT_EQ(clear.ClearSet.size(), 10u);
    EXPECT_EQ(clear.Zaps, 2);
}

// Designer bets and bonuses in the tens of millions: the coins stop at the int maximum instead of
// wrapping through 64 bits into a loss.
TEST_F(LineClearRulesTest, CoinsSaturateWithHugeBetsMultipliersAndGoldBonuses)
{
    FillRow(2);
    Fill(0, 2, PowerType::Rainbow);
    for (int x = 1; x < 8; ++x) {
        Fill(x, 2, PowerType::Gold);
    }
    state.Bet = INT_MAX;
    state.PendingMult = INT_MAX;
    state.PendingMultUses = 1;
    state.ChainsThisTray = 4;

    const LineClearOutcome clear = Resolve(INT_MAX);
    EXPECT_EQ(clear.LineScore, INT_MAX);
    EXPECT_EQ(clear.LineCoins, INT_MAX);
    EXPECT_EQ(clear.ComboScore, INT_MAX);
    EXPECT_EQ(clear.TotalCoinGain(), INT_MAX);
}

} // namespace
