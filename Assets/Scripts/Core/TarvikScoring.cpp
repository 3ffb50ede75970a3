/*
 * Turns a placement, a line clear or a combo into base points and coins. Line clears read a
 * four-step table and follow a straight-line rule beyond it, while combos pay per chain level
 * after the first. Line and combo amounts are capped at the int range, and coins are also
 * multiplied by the bet.
 */
#include "Core/TarvikScoring.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "Core/Saturating.h"

namespace Kelvaro::Core {

namespace {

constexpr std::array<int, 4> LinePointSteps{18, 42, 70, 100};
constexpr std::array<int, 4> LineCoinSteps{10, 25, 45, 70};

// A bet of 0 or below counts as 1. Amounts are formed in 64 bits and capped at the int range; two
// capped factors always fit in 64 bits.
int TimesBet(std::int64_t amount, int betMultiplier)
{
    return MultiplySaturated(SaturateToInt32(amount), std::max(1, betMultiplier));
}

// Past the table's end the linear rule takes over: with LinePointSteps, 4 lines give 100 and 5
// give 30 * 5 - 20 = 130.
std::int64_t LineAmount(int lineCount, const std::array<int, 4>& steps, std::int64_t perLine, std::int64_t offset)
{
    if (lineCount < 1) {
        return 0;
    }
    if (lineCount <= static_cast<int>(steps.size())) {
        return steps[static_cast<std::size_t>(lineCount - 1)];
    }
    return perLine * lineCount - offset;
}

std::int64_t ComboAmount(int chainLevel, std::int64_t perChain)
{
    return chainLevel <= 1 ? 0 : perChain * (static_cast<std::int64_t>(chainLevel) - 1);
}

} // namespace

int TarvikScoring::ScoreForPlacement(int cellCount)
{
    return cellCount;
}

int TarvikScoring::ScoreForLineClears(int lineCount)
{
    return SaturateToInt32(LineAmount(lineCount, LinePointSteps, 30, 20));
}

int TarvikScoring::ScoreForCombo(int chainLevel)
{
    return SaturateToInt32(ComboAmount(chainLevel, 50));
}

int TarvikScoring::CoinsForLineClears(int lineCount, int betMultiplier)
{
    return TimesBet(LineAmount(lineCount, LineCoinSteps, 25, 30), betMultiplier);
}

// Level 3 at bet 2 pays 30 * 2 = 60, doubled to 120.
int TarvikScoring::CoinsForCombo(int chainLevel, int betMultiplier)
{
    return TimesBet(ComboAmount(chainLevel, 30), betMultiplier);
}

} // namespace Kelvaro::Core
