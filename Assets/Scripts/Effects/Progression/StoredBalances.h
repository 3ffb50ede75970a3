#pragma once

#include <cstdint>

namespace Kelvaro::Effects {

// The coin and gem balances as the preference store holds them between games. The daily features pay
// into them from the menu, where no game manager keeps them in memory; their tokens go through the
// token wallet.
class StoredBalances {
public:
    static constexpr const char* PrefCoins = "kr_coins";
    static constexpr const char* PrefGems = "kr_gems";

    // Adds to each stored balance (a missing one counts as 0), stopping at the edge of a 32-bit balance,
    // and writes both back, coins first. The caller saves the store.
    static void Add(std::int32_t coins, std::int32_t gems);
};

} // namespace Kelvaro::Effects
