#pragma once

#include "Core/JackpotRule.h"
#include "Core/JackpotTier.h"
#include "Core/MatchPayout.h"
#include "Core/Tier.h"
#include "Core/TierPayout.h"

#include <cstdint>

namespace Kelvaro::Core {

// The rules and tables of the reel-match payouts and the jackpot meters. Pure: nothing is changed.
class MatchPayoutRules {
public:
    // A pair pays a fixed amount per bet unit and a x2 multiplier for one clear, whatever the bet.
    static MatchPayout Pair(int pairMatchCoins, int bet);
    // A triple pays its tier's row, coins, multiplier and meter fills alike, per bet unit.
    static MatchPayout Triple(const TierPayout& row, Tier tier, int bet);

    static JackpotRule Jackpot(JackpotTier tier);
    // A full meter pays its share of the value, at least a floor, whatever the bet.
    static std::int64_t JackpotPay(JackpotTier tier, std::int64_t value);
};

} // namespace Kelvaro::Core
