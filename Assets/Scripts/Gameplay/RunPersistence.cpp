/*
 * Saves the manager's balances, claims the daily bonus and runs the per-frame step that earns
 * play-time tokens and autosaves. The claim and the autosave both write through the manager's
 * SavePersistedBalances, while Save hands the state to the store along with what it needs to know
 * about a pending level completion and coins on hold.
 */
#include "Gameplay/RunPersistence.h"

#include "Core/TokenEconomy.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/UtcClock.h"
#include "Gameplay/GameManager.h"
#include "UI/Hud/HudController.h"

#include <string>

namespace Kelvaro::Gameplay {

namespace {

constexpr float AutosaveSeconds = 30.0f;

} // namespace

void RunPersistence::Save(GameManager& manager)
{
    const std::shared_ptr<Core::GameState>& state = manager._state;
    if (!state) {
        return;
    }
    // While a forced power spin is waiting, its price goes to the store beside the state: at a
    // cost of 100 the store gets 100, and 0 once the flag is down.
    const int coinsOnHold = state->NextSpinForcedPower ? manager.gameData->BuyFeatureCost : 0;
    _store.Save(*state, manager._progression.CompletePending(), coinsOnHold);
}

void RunPersistence::ClaimDailyLogin(GameManager& manager)
{
    // Unlike Save and Tick, this needs the manager to have a state already.
    Core::GameState& state = *manager._state;
    // The stamp and the credited tokens are on disk before the award is reported anywhere.
    const int paid = Core::TokenEconomy::TryClaimDailyLogin(&state, Engine::UtcClock::UtcNowTicks(),
                                                            [&manager] { manager.SavePersistedBalances(); });
    if (paid > 0) {
        Engine::Log::Info("[Kelvaro] Daily login bonus: +" + std::to_string(paid) +
                          " tokens · total=" + std::to_string(state.LoyaltyTokens));
    }
}

void RunPersistence::Tick(GameManager& manager, float deltaSeconds)
{
    if (!manager._state || manager._state->GameOver) {
        return;
    }
    // Goes before the timer, so tokens earned in this frame are part of a save made in the same
    // frame.
    AccrueSessionTokens(manager, deltaSeconds);
    _persistTimer += deltaSeconds;
    if (_persistTimer >= AutosaveSeconds) {
        // Starts again from 0 and drops the excess: a timer at 30.1 does not carry 0.1 over.
        _persistTimer = 0.0f;
        manager.SavePersistedBalances();
    }
}

void RunPersistence::AccrueSessionTokens(GameManager& manager, float deltaSeconds)
{
    Core::GameState& state = *manager._state;
    const int awarded = Core::TokenEconomy::AccrueSessionTime(&state, deltaSeconds);
    if (awarded <= 0) {
        return;
    }
    Engine::Log::Info("[Kelvaro] +" + std::to_string(awarded) +
                      " tokens (session time) · total=" + std::to_string(state.LoyaltyTokens));
    if (manager.views.hud) {
        manager.views.hud->Bind(state);
    }
}

} // namespace Kelvaro::Gameplay
