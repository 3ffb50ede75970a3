#pragma once

#include "Gameplay/ProgressStore.h"

namespace Kelvaro::Gameplay {

class GameManager;

// The game manager's persistence: the save of its balances and progress (at pause, quit, leaving
// the scene, the level advance, a coin revive and the spin that uses a bought power spin), the daily
// login bonus, the play-time tokens and the autosave of the per-frame step. Owns the preference
// store's view of the balances and the time since the last autosave; the manager passes itself to
// each call.
class RunPersistence {
public:
    // Notes what the store holds right after the run's state was loaded from it.
    void RememberStored() { _store.RememberStored(); }
    // Writes the run's state, once the manager has one.
    void Save(GameManager& manager);
    // The bonus of the day's first start, on disk before it is reported.
    void ClaimDailyLogin(GameManager& manager);
    // The per-frame step: play-time tokens and the autosave, both paused while the run is over.
    void Tick(GameManager& manager, float deltaSeconds);

private:
    static void AccrueSessionTokens(GameManager& manager, float deltaSeconds);

    ProgressStore _store;
    float _persistTimer = 0.0f;
};

} // namespace Kelvaro::Gameplay
