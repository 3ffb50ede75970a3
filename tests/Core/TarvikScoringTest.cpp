/*
 * Checks the scoring tables for line clears, combos and placed cells. Points depend on the count
 * alone, while coins are also multiplied by the bet, and results too large for an int stop at its
 * maximum.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Core/TarvikScoring.h"

using namespace Kelvaro::Core;

TEST(TarvikScoringTest, LinePointsAndCoinsForOneToEightLinesAtEveryBet)
{
    struct LineRow {
        int lines;
        int points;
        int coinsAtBet1;
    };
    // Beyond four lines each further line adds 30 points and 25 coins: eight lines give 100 + 4 *
    // 30 = 220 points and 70 + 4 * 25 = 170 coins.
    const LineRow rows[] = {{-2, 0, 0}, {0, 0, 0}, {1, 18, 10}, {2, 42, 25}, {3, 70, 45}, {4, 100, 70},
                            {5, 130, 95}, {6, 160, 120}, {7, 190, 145}, {8, 220, 170}};
    for (const LineRow& row : rows) {
        EXPECT_EQ(TarvikScoring::ScoreForLineClears(row.lines), row.points) << row.lines;
        for (int bet : {-1, 0, 1, 2, 3}) {
            // A bet below 1 counts as 1, so a zero or negative bet neither cancels nor reverses
            // the payout.
            const int factor = bet < 1 ? 1 : bet;
            EXPECT_EQ(TarvikScoring::CoinsForLineClears(row.lines, bet), row.coinsAtBet1 * factor)
                << row.lines << " lines at bet " << bet;
        }
    }
}

TEST(TarvikScoringTest, ComboPointsAndCoinsStartAtTheSecondClear)
{
    struct ComboRow {
        int chain;
        int points;
        int coinsAtBet1;
    };
    // Each clear after the first adds 50 points and 30 coins, so a chain of 4 gives 3 * 50 = 150
    // and 3 * 30 = 90.
    const ComboRow rows[] = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 50, 30}, {3, 100, 60}, {4, 150, 90}, {5, 200, 120}};
    for (const ComboRow& row : rows) {
        EXPECT_EQ(TarvikScoring::ScoreForCombo(row.chain), row.points) << row.chain;
        for (int bet : {0, 1, 2, 3}) {
            const int factor = bet < 1 ? 1 : bet;
            EXPECT_EQ(TarvikScoring::CoinsForCombo(row.chain, bet), row.coinsAtBet1 * factor)
                << "chain " << row.chain << " at bet " << bet;
        }
    }
}

TEST(TarvikScoringTest, PlacementScoresItsCells)
{
    EXPECT_EQ(TarvikScoring::ScoreForPlacement(0), 0);
    EXPECT_EQ(TarvikScoring::ScoreForPlacement(9), 9);
}

TEST(TarvikScoringTest, HugeCountsAndBetsSaturateInsteadOfWrapping)
{
    EXPECT_EQ(TarvikScoring::ScoreForLineClears(INT_MAX), INT_MAX);
    EXPECT_EQ(TarvikScoring::CoinsForLineClears(INT_MAX, INT_MAX), INT_MAX);
    // The count is small here, so the bet alone drives the product over the limit.
    EXPECT_EQ(TarvikScoring::CoinsForLineClears(4, INT_MAX), INT_MAX);
    EXPECT_EQ(TarvikScoring::ScoreForCombo(INT_MAX), INT_MAX);
    EXPECT_EQ(TarvikScoring::CoinsForCombo(INT_MAX, INT_MAX), INT_MAX);
}
