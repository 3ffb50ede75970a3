#pragma once

#include <cstdint>

namespace Kelvaro::Effects {

// The three balances as the preference store holds them between games. The daily features pay into them
// from the menu, where no game manager keeps them in memory.
class StoredBalances {
public:
    static constexpr const char* PrefCoins = "kr_coins";
    static constexpr const char* PrefGems = "kr_gems";
    static constexpr const char* PrefTokens = "kr_tokens";

    // Adds to each stored balance (a missing one counts as 0), stopping at the edge of a 32-bit balance,
    // and writes all three back, coins first. The caller saves the store.
    static void Add(std::int32_t coins, std::int32_t gems, std::int32_t tokens);
};

} // namespace Kelvaro::Effects
