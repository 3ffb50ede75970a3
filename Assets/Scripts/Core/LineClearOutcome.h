#pragma once

#include <vector>

#include "Core/Int2.h"
#include "Core/Saturating.h"

namespace Kelvaro::Core {

// What one line clear removes and pays, worked out on the board before any of it is applied.
struct LineClearOutcome {
    // Full rows and columns; cells that bombs and zaps add never count as lines.
    int Lines = 0;
    // Every square that leaves the board, without duplicates, in the order it was first added.
    std::vector<Int2> ClearSet;
    // Power cells met on the full lines; cells caught in a blast or a zapped row do not fire.
    int Bombs = 0;
    int Golds = 0;
    int Rainbows = 0;
    int Zaps = 0;
    // Line points times the pending multiplier.
    int LineScore = 0;
    // Line coins times the rainbow factor and the pending multiplier, plus the gold bonus.
    int LineCoins = 0;
    // Clears made with this tray, this one included; from 2 on each pays a combo.
    int ChainLevel = 0;
    // Combo points (times the pending multiplier) and coins; 0 on a tray's first clear.
    int ComboScore = 0;
    int ComboCoins = 0;
    // The pending multiplier and its uses once this clear has spent one.
    int PendingMult = 1;
    int PendingMultUses = 0;
    // Fill units for the three lower jackpot meters; clears never fill the grand one.
    int MiniFill = 0;
    int MinorFill = 0;
    int MajorFill = 0;

    bool PaysCombo() const { return ChainLevel >= 2; }
    int PowersTriggered() const { return Bombs + Golds + Rainbows + Zaps; }
    // Line, gold and combo coins: what a Coins level goal counts of this clear.
    int TotalCoinGain() const { return AddSaturated(LineCoins, ComboCoins); }
};

} // namespace Kelvaro::Core
