#pragma once

#include <functional>

#include "Core/GameState.h"
#include "Core/Grid.h"
#include "Core/LineClearOutcome.h"

namespace Kelvaro::Core {

// The rules of a line clear: which cells leave (the full lines widened by their bomb blasts and
// zapped rows) and what the clear pays in points, coins, combo, multiplier uses and jackpot fills.
// Pure: the board and the state are only read; the caller applies the outcome.
class LineClearRules {
public:
    // Draws an index from 0 to count - 1; each zap picks its row through it.
    using RowPick = std::function<int(int count)>;

    static LineClearOutcome Resolve(const BoardGrid& grid, const FullLines& lines, const GameState& state,
                                    int goldBonusCoins, const RowPick& pickRow);
};

} // namespace Kelvaro::Core
