#pragma once

#include <array>

namespace Kelvaro::Core {

// What a reel match pays: coins, the pending score multiplier and its uses, a fill for each jackpot
// meter (Mini first) and the coins flown from the reels. The caller applies it.
struct MatchPayout {
    int Coins = 0;
    int Multiplier = 1;
    int MultiplierUses = 0;
    std::array<int, 4> JackpotFills{};
    int CoinFlights = 0;
};

} // namespace Kelvaro::Core
