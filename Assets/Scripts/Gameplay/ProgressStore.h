#pragma once

#include "Core/GameState.h"

namespace Kelvaro::Gameplay {

// The game manager's balances and progress in the preference store (its keys are the game manager's
// constants). Other writers change the coin and gem keys while the play scene is open, so each save
// adds their change since our last load or save to the state instead of writing over it. The token
// balance belongs to the token wallet: a load or save reads it back, never writes it.
class ProgressStore {
public:
    // Overlays the stored values on a new state; missing keys leave its fields as they are.
    static void Load(Core::GameState& state);
    // Notes the balances the store holds now, right after a load; a missing key counts as 0, as
    // every other writer reads it.
    void RememberStored();
    // Merges outside balance writes into the state, writes it all and flushes the store. A level
    // whose rewards are paid but that has not advanced yet is stored as passed. Coins on hold (paid
    // for something not used yet, an armed power spin) are stored as still the player's, so leaving,
    // quitting or a kill before it is used refunds them.
    void Save(Core::GameState& state, bool levelRewardsPaid, int coinsOnHold);

    // The stored best score, 0 when none.
    static int HighScore();
    // Returns the best: the larger of the stored best and the score, stored and flushed when beaten.
    static int StoreHighScore(int score);
    // Counts one more run start and returns its number; the next save flushes it.
    static int CountRunStart();

private:
    // The stored balances as last loaded or saved.
    struct Balances {
        int coins = 0;
        int gems = 0;
    };

    Balances _stored;

    void MergeOutsideWrites(Core::GameState& state) const;
};

} // namespace Kelvaro::Gameplay
