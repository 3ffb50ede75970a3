/*
 * Runs a spin from the tap to the dealt tray, and changes the bet, the power-spin purchase and the
 * tray on the manager's state. DoSpin only checks and starts the routine; the routine draws the
 * targets first, lets the reels land on them, then deals those same targets and waits for the
 * match. The manager's busy flag spans the routine, and a new spin, a bet change or a purchase is
 * refused while it is set. A bought power spin is a flag in the state that the next spin uses up.
 */
#include "Gameplay/ReelSpin.h"

#include "Core/GoalType.h"
#include "Core/Saturating.h"
#include "Effects/Audio/AudioManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "Engine/Text/TextFormat.h"
#include "Gameplay/GameFeedback.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/ReelRackController.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Kelvaro::Gameplay {

namespace {

constexpr int PowerSpinCoinFlights = 8;
constexpr const char* FallbackShapeId = "dot";

} // namespace

std::string ReelSpin::FaceOf(const Core::ShapePtr& shape)
{
    return shape ? shape->Id : FallbackShapeId;
}

// The button sound comes before the checks, so a refused tap is still heard. A busy manager or a
// finished game ends the call silently, while pieces left in the tray give the player feedback.
void ReelSpin::DoSpin(GameManager& manager) const
{
    const std::shared_ptr<Core::GameState>& state = manager._state;
    Engine::Log::Info("[Kelvaro] DoSpin tapped · busy=" + Engine::TextFormat::BoolText(manager._busy) +
                      " · trayEmpty=" + Engine::TextFormat::BoolText(state && state->TrayEmpty()) +
                      " · energy=" + std::to_string(state ? state->Energy : 0) +
                      " · bet=" + std::to_string(state ? state->Bet : 0));
    GameFeedback::PlaySound(&Effects::AudioManager::PlayPlayBtn);
    if (!state) {
        Engine::Log::Warning("[Kelvaro] DoSpin: state null, init failed");
        return;
    }
    if (manager._busy || state->GameOver) {
        return;
    }
    if (!state->TrayEmpty()) {
        GameFeedback(manager).SpinRefused();
        return;
    }
    manager.StartRoutine(manager.SpinRoutine());
}

Engine::Routine ReelSpin::SpinRoutine(GameManager& manager) const
{
    manager._busy = true;
    Core::GameState& state = *manager._state;
    // In 64 bits: designer bets and energies may sit at the ends of the int range.
    state.Energy = Core::SaturateToInt32(std::max<std::int64_t>(0, static_cast<std::int64_t>(state.Energy) - state.Bet));
    // The chain belongs to one tray, so it starts over with each spin.
    state.ChainsThisTray = 0;
    state.LastWasChain = false;
    state.LevelSpins += 1;
    manager.BumpMission("spins", 1);

    // Fixed before the animation, because the reels must land on the shapes that are dealt
    // afterwards.
    std::array<std::string, 3> targets = DrawTargets(manager);
    if (state.NextSpinForcedPower) {
        ApplyPowerSpin(manager, targets);
        // The purchase is complete once its spin is dealt: the price leaves the coins on hold and is
        // saved at once, as every other purchase is.
        manager.SavePersistedBalances();
    }
    if (manager.views.reelRackController) {
        co_await manager.views.reelRackController->PlaySpinAnimation(targets, state.Held);
    }
    // Dealt only after the animation: a rack sync reads these pieces and would show the result
    // early. The animation also receives the held flags, which dealing clears.
    DealTray(manager, targets);
    CountDealtPowerPieces(manager, targets);
    co_await manager.ResolveMatchRoutine(targets);

    // Cleared once the match routine has finished, so the redraw and the two checks below run with
    // the flag down.
    manager._busy = false;
    manager.RenderAll();
    manager.CheckLevelComplete();
    manager.CheckGameOver();
}

std::array<std::string, 3> ReelSpin::DrawTargets(const GameManager& manager)
{
    std::array<std::string, 3> targets;
    for (std::string& target : targets) {
        target = FaceOf(manager._pool ? manager._pool->PickAny() : nullptr);
    }
    return targets;
}

// Makes sure a bought spin shows a power shape on a reel that is not held. With only reel 0 held,
// free is {1, 2}: if either already drew a power shape nothing changes, otherwise one of the two,
// at random, gets one from the pool.
void ReelSpin::ApplyPowerSpin(GameManager& manager, std::array<std::string, 3>& targets)
{
    std::vector<int> free;
    for (int reel = 0; reel < 3; ++reel) {
        if (!manager._state->Held[reel]) {
            free.push_back(reel);
        }
    }
    const bool landed =
        std::any_of(free.begin(), free.end(), [&](int reel) { return IsPowerShape(manager, targets[reel]); });
    if (!landed && !free.empty()) {
        const int reel = free[Engine::Random::Range(0, static_cast<int>(free.size()))];
        if (Core::ShapePtr power = manager._pool ? manager._pool->PickPower() : nullptr) {
            targets[reel] = power->Id;
        }
    }
    // Cleared also when a power shape had landed by itself; until then BuyPowerSpin refuses
    // another purchase.
    manager._state->NextSpinForcedPower = false;
}

// Stores the face id beside the piece, since the rack goes on showing the id after the piece is
// placed. Holds and the selection refer to the old tray, so both are reset.
void ReelSpin::DealTray(GameManager& manager, const std::array<std::string, 3>& targets)
{
    Core::GameState& state = *manager._state;
    for (int reel = 0; reel < 3; ++reel) {
        state.ReelFaces[reel] = targets[reel];
        state.Pieces[reel] = Core::Piece::From(manager.gameData->GetShape(targets[reel]));
    }
    state.Held.fill(false);
    state.SelectedIdx = -1;
}

// Counts each reel by itself: three power shapes add three to the mission and three to the level
// goal.
void ReelSpin::CountDealtPowerPieces(GameManager& manager, const std::array<std::string, 3>& targets)
{
    for (const std::string& target : targets) {
        if (IsPowerShape(manager, target)) {
            manager.BumpMission("power", 1);
            manager.BumpLevelProgress(Core::GoalType::Power, 1);
        }
    }
}

// An id without a shape counts as not power.
bool ReelSpin::IsPowerShape(const GameManager& manager, const std::string& id)
{
    Core::ShapePtr shape = manager.gameData->GetShape(id);
    return shape && shape->IsPower();
}

// Accepts only a bet listed in the game data; with another value the old bet stays and nothing is
// redrawn.
void ReelSpin::SetBet(GameManager& manager, int value) const
{
    if (manager._busy || !manager._state || !manager.gameData) {
        return;
    }
    const std::vector<int>& options = manager.gameData->BetOptions;
    if (std::find(options.begin(), options.end(), value) == options.end()) {
        return;
    }
    manager._state->Bet = value;
    manager.RenderAll();
}

// Needs an empty tray and no power spin already waiting. Coins equal to the cost are enough and
// leave 0.
void ReelSpin::BuyPowerSpin(GameManager& manager) const
{
    const std::shared_ptr<Core::GameState>& state = manager._state;
    if (!state || manager._busy || state->GameOver || !state->TrayEmpty() || state->NextSpinForcedPower) {
        return;
    }
    if (state->Coins < manager.gameData->BuyFeatureCost) {
        return;
    }
    state->Coins -= manager.gameData->BuyFeatureCost;
    // Nothing is saved here. Until the spin is dealt the price counts as on hold, so a save in
    // between stores it as still the player's.
    state->NextSpinForcedPower = true;
    manager.FireCoins(manager.ReelSourcePos(), PowerSpinCoinFlights);
    manager.RenderAll();
}

// Face and piece come from the same draw, and holds are released as in a normal deal. The state
// must exist, as it is not checked here.
void ReelSpin::DealFreshTray(GameManager& manager) const
{
    Core::GameState& state = *manager._state;
    for (int slot = 0; slot < 3; ++slot) {
        Core::ShapePtr shape = manager._pool ? manager._pool->PickAny() : nullptr;
        state.ReelFaces[slot] = FaceOf(shape);
        state.Pieces[slot] = Core::Piece::From(shape);
        state.Held[slot] = false;
    }
    state.SelectedIdx = -1;
    manager.SyncReels();
}

// The pick is called once per slot, and only when there is a pool. Without a shape the slot keeps
// its old face; holds are left as they are.
void ReelSpin::FillTrayFrom(GameManager& manager, const std::function<Core::ShapePtr()>& pick) const
{
    if (!manager._state) {
        return;
    }
    Core::GameState& state = *manager._state;
    for (int reel = 0; reel < 3; ++reel) {
        Core::ShapePtr shape = manager._pool ? pick() : nullptr;
        state.Pieces[reel] = Core::Piece::From(shape);
        if (shape) {
            state.ReelFaces[reel] = shape->Id;
        }
    }
    state.SelectedIdx = -1;
    manager.RenderAll();
}

} // namespace Kelvaro::Gameplay
