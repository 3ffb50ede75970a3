/*
 * Turns a pair, or a triple's tier row, into a payout scaled by the bet, with products held inside
 * the int range. Jackpots work separately: a fixed table gives each meter its rule, and the pay is
 * a share of the value passed in.
 */
#include "Core/MatchPayoutRules.h"

#include "Core/Saturating.h"

#include <algorithm>

namespace Kelvaro::Core {

namespace {

constexpr int PairMultiplier = 2;
constexpr int PairCoinFlights = 5;
constexpr std::int64_t JackpotPayFloor = 50;

// Tiers not listed here share the smallest flight.
int TripleCoinFlights(Tier tier)
{
    switch (tier) {
    case Tier::Major: return 12;
    case Tier::Mega: return 16;
    case Tier::Grand: return 22;
    default: return 8;
    }
}

// A larger multiplier lasts for more clears.
int MultiplierUses(int multiplier)
{
    return multiplier >= 5 ? 3 : multiplier >= 3 ? 2 : 1;
}

} // namespace

MatchPayout MatchPayoutRules::Pair(int pairMatchCoins, int bet)
{
    MatchPayout pay;
    pay.Coins = MultiplySaturated(pairMatchCoins, bet);
    pay.Multiplier = PairMultiplier;
    pay.MultiplierUses = 1;
    pay.CoinFlights = PairCoinFlights;
    return pay;
}

MatchPayout MatchPayoutRules::Triple(const TierPayout& row, Tier tier, int bet)
{
    const auto perBet = [bet](int amount) { return MultiplySaturated(amount, bet); };
    MatchPayout pay;
    pay.Coins = perBet(row.Coins);
    pay.Multiplier = perBet(row.Multiplier);
    // The uses follow from the multiplier after the bet has scaled it: a row multiplier of 2 lasts
    // one clear at bet 1, but at bet 3 it becomes x6 and lasts three.
    pay.MultiplierUses = MultiplierUses(pay.Multiplier);
    // The order must stay Mini, Minor, Major, Grand, since the array tells the meters apart by
    // position alone.
    pay.JackpotFills = {perBet(row.FillMini), perBet(row.FillMinor), perBet(row.FillMajor), perBet(row.FillGrand)};
    pay.CoinFlights = TripleCoinFlights(tier);
    return pay;
}

JackpotRule MatchPayoutRules::Jackpot(JackpotTier tier)
{
    switch (tier) {
    case JackpotTier::Mini: return {3, 0.01f, 10};
    case JackpotTier::Minor: return {10, 0.02f, 10};
    case JackpotTier::Major: return {22, 0.03f, 14};
    case JackpotTier::Grand: return {60, 0.04f, 20};
    }
    return {};
}

std::int64_t MatchPayoutRules::JackpotPay(JackpotTier tier, std::int64_t value)
{
    // The share is taken in single precision and truncated, as the meters have always paid.
    const float share = Jackpot(tier).PayoutShare * static_cast<float>(value);
    // The floor applies after the cut to whole coins: at a share of 0.01, a value of 2,000 yields
    // about 20 and so pays 50.
    return std::max<std::int64_t>(JackpotPayFloor, static_cast<std::int64_t>(share));
}

} // namespace Kelvaro::Core
