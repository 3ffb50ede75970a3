#pragma once

#include "Core/Tier.h"

namespace Kelvaro::Core {

// One tier's triple-match payout row: coins before the bet, the pending multiplier and meter fills.
struct TierPayout {
    Core::Tier Tier = Core::Tier::Mini;
    int Coins = 300;
    int Multiplier = 2;
    int FillMini = 0;
    int FillMinor = 0;
    int FillMajor = 0;
    int FillGrand = 0;
    bool GrandFlash = false;
};

} // namespace Kelvaro::Core
