/*
 * Pins which runs start with cells already on the board, how many they may ask for and which
 * squares are offered. The random source is passed in as a function, so a fixed pick makes the
 * counts repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "Core/BoardPrefillRule.h"

using namespace Kelvaro::Core;

namespace {

// Always the largest value the rule allows, so the count shows its upper bound.
const BoardPrefillRule::RangePick Largest = [](int, int maxExclusive) { return maxExclusive - 1; };

TEST(BoardPrefillRuleTest, EveryFourthRunPrefillsAndLaterRunsMayAskForMoreCells)
{
    struct Case {
        int run;
        bool prefills;
        int largestCount;
    };
    // The ceiling climbs with the run number, from 8 at run 16 to 9 at 20 and 14 at 120, where run
    // 4000 still is; the floor stays 5.
    for (const Case& c : {Case{1, false, 0}, Case{3, false, 0}, Case{4, true, 8}, Case{6, false, 0},
                          Case{16, true, 8}, Case{20, true, 9}, Case{116, true, 13}, Case{120, true, 14},
                          Case{4000, true, 14}}) {
        SCOPED_TRACE(c.run);
        EXPECT_EQ(BoardPrefillRule::Prefills(c.run), c.prefills);
        if (c.prefills) {
            EXPECT_EQ(BoardPrefillRule::CellCount(c.run, Largest), c.largestCount);
            EXPECT_EQ(BoardPrefillRule::CellCount(c.run, [](int min, int) { return min; }), 5);
        }
    }
}

TEST(BoardPrefillRuleTest, TheShuffleCoversEachInteriorSquareOnceAndNeverTheEdge)
{
    const std::vector<Int2> squares = BoardPrefillRule::ShuffledInterior(8, Largest);
    // Without its edge, an 8 by 8 board leaves 6 by 6 squares.
    ASSERT_EQ(squares.size(), 36u);
    std::set<std::pair<int, int>> seen;
    for (const Int2 square : squares) {
        EXPECT_TRUE(square.x >= 1 && square.x <= 6 && square.y >= 1 && square.y <= 6);
        seen.insert({square.x, square.y});
    }
    EXPECT_EQ(seen.size(), 36u);
    // A side of 2 is all edge.
    EXPECT_TRUE(BoardPrefillRule::ShuffledInterior(2, Largest).empty());
}

} // namespace
