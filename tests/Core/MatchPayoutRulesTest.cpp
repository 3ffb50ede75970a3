/*
 * Checks what a matched triple or pair pays: coins, a score multiplier with the number of clears
 * it lasts, jackpot fills and the count of coin flights. A triple is computed from a payout row, a
 * symbol tier and the bet, while a pair needs only its base coins and the bet.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "Core/MatchPayoutRules.h"

using namespace Kelvaro::Core;

namespace {

TEST(MatchPayoutRulesTest, TripleScalesItsRowByTheBetAndLongerMultipliersLastMoreClears)
{
    TierPayout row;
    row.Coins = 300;
    row.FillMini = 1;
    row.FillMinor = 2;
    row.FillMajor = 3;
    row.FillGrand = 4;
    struct Case {
        int multiplier;
        int bet;
        int expectedMultiplier;
        int expectedUses;
    };
    // The uses follow the product of multiplier and bet, not either one alone: 2 gives one clear,
    // 3 and 4 give two, 5 and 6 give three. So multiplier 2 at bet 3 becomes 6 for three clears.
    for (const Case& c : {Case{2, 1, 2, 1}, Case{2, 2, 4, 2}, Case{1, 3, 3, 2}, Case{2, 3, 6, 3}, Case{5, 1, 5, 3}}) {
        SCOPED_TRACE(testing::Message() << "multiplier " << c.multiplier << " bet " << c.bet);
        row.Multiplier = c.multiplier;
        const MatchPayout pay = MatchPayoutRules::Triple(row, Tier::Minor, c.bet);
        EXPECT_EQ(pay.Coins, 300 * c.bet);
        EXPECT_EQ(pay.Multiplier, c.expectedMultiplier);
        EXPECT_EQ(pay.MultiplierUses, c.expectedUses);
        EXPECT_EQ(pay.JackpotFills, (std::array<int, 4>{c.bet, 2 * c.bet, 3 * c.bet, 4 * c.bet}));
    }
}

TEST(MatchPayoutRulesTest, CoinsAtTheEndOfTheIntRangeSaturateInsteadOfWrapping)
{
    TierPayout row;
    // Half the int maximum times bet 3 is about one and a half times what an int holds.
    row.Coins = INT_MAX / 2;
    EXPECT_EQ(MatchPayoutRules::Triple(row, Tier::Mini, 3).Coins, INT_MAX);
    EXPECT_EQ(MatchPayoutRules::Pair(INT_MAX / 2, 3).Coins, INT_MAX);
}

TEST(MatchPayoutRulesTest, PairKeepsItsDoubleForOneClearWhateverTheBet)
{
    // The bet scales only the coins here, 100 * 3 = 300; the multiplier stays at 2.
    const MatchPayout pay = MatchPayoutRules::Pair(100, 3);
    EXPECT_EQ(pay.Coins, 300);
    EXPECT_EQ(pay.Multiplier, 2);
    EXPECT_EQ(pay.MultiplierUses, 1);
    EXPECT_EQ(pay.JackpotFills, (std::array<int, 4>{}));
    EXPECT_EQ(pay.CoinFlights, 5);
}

TEST(MatchPayoutRulesTest, TripleCoinFlightsGrowWithTheSymbolTier)
{
    const TierPayout row;
    for (const auto& [tier, flights] : {std::pair{Tier::Mini, 8}, std::pair{Tier::Bomb, 8}, std::pair{Tier::Major, 12},
                                       std::pair{Tier::Mega, 16}, std::pair{Tier::Grand, 22}}) {
        EXPECT_EQ(MatchPayoutRules::Triple(row, tier, 1).CoinFlights, flights) << ToString(tier);
    }
}

} // namespace
