#pragma once

namespace Kelvaro::Core {

// Base points and coins of placements, line clears and combos; multipliers and bonuses are the caller's.
class TarvikScoring {
public:
    static int ScoreForPlacement(int cellCount);
    static int ScoreForLineClears(int lineCount);
    static int ScoreForCombo(int chainLevel);
    static int CoinsForLineClears(int lineCount, int betMultiplier);
    static int CoinsForCombo(int chainLevel, int betMultiplier);
};

} // namespace Kelvaro::Core
