#pragma once

namespace Kelvaro::Gameplay {

// The coins and gems a new player starts with, from the game data. Until a game first saves them the
// store holds no balance, and every writer outside the game manager (a daily reward, a theme purchase)
// would count from 0 instead of from what the game shows.
class StartingBalances {
public:
    // Writes the starting coins and gems where the store holds none, without saving: the next save,
    // the first claim's or purchase's, takes them with it.
    static void StoreWhereMissing();
};

} // namespace Kelvaro::Gameplay
