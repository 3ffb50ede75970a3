/*
 * Ends a run once no piece in the tray fits the board, and carries it on by a revive or starts it
 * anew. The check leads into the trigger, which marks the shared state as over, reports the score
 * and opens the modal with its offers. A revive and a restart both clear that mark, deal a fresh
 * tray, draw it and then run the check again, so a deal that fits nowhere can end the run once
 * more. The GameOver flag in the manager's state ties these steps together: while it is set,
 * neither the check nor the trigger reports the end a second time.
 */
#include "Gameplay/RunEnd.h"

#include "Effects/Ads/AdManager.h"
#include "Effects/Audio/AudioManager.h"
#include "Effects/Feedback/ScreenShake.h"
#include "Engine/Base/Log.h"
#include "Gameplay/GameFeedback.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GridController.h"
#include "Gameplay/LevelProgression.h"
#include "Gameplay/ProgressStore.h"
#include "Gameplay/WhileAlive.h"
#include "UI/Hud/GameOverModal.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Kelvaro::Gameplay {

void RunEnd::CheckGameOver(GameManager& manager)
{
    const std::shared_ptr<Core::GameState>& state = manager._state;
    // An empty tray has to leave here: the loop below would find no piece that fits and end the
    // run between two deals. A busy manager or a pending level completion puts the check off, so
    // it has to be called again later.
    if (!state || state->GameOver || manager._busy || manager._progression.CompletePending() || state->TrayEmpty()) {
        return;
    }
    for (const Core::PiecePtr& piece : state->Pieces) {
        // One fitting piece is enough to keep the run going; used slots may be null and are passed
        // over.
        if (piece && manager._grid->CanFitAnywhere(piece)) {
            return;
        }
    }
    TriggerGameOver(manager);
}

void RunEnd::TriggerGameOver(GameManager& manager)
{
    if (!manager._state || manager._state->GameOver) {
        return;
    }
    Core::GameState& state = *manager._state;
    // Set before anything is reported, so a call that comes in during the steps below stops at the
    // guard.
    state.GameOver = true;
    if (Engine::Ref<Effects::ScreenShake> shaker = Effects::ScreenShake::Instance()) {
        shaker->ShakeForGameOver();
    }
    LevelProgression::SubmitRunScores(state);
    // The event, the log and the modal all use this one returned value and so agree on the best
    // score.
    const int best = ProgressStore::StoreHighScore(state.Score);
    manager._runEvents.GameOver(state, best);
    Engine::Log::Info("[Kelvaro] GAME OVER · score=" + std::to_string(state.Score) + " · high=" + std::to_string(best));
    GameFeedback::PlaySound(&Effects::AudioManager::PlayGameOver);
    if (manager.views.gameOverModal) {
        // Both offers are worked out here, once, as the modal opens. The buttons may be tapped
        // much later, which is why each callback holds the manager through WhileAlive.
        manager.views.gameOverModal->ShowFull(state.Score, best, CanReviveWithAd(), CanReviveWithCoins(manager),
                                        GameManager::ReviveCoinCost,
                                        WhileAlive(&manager, &GameManager::ReviveAfterWatchedVideo),
                                        WhileAlive(&manager, &GameManager::ReviveWithCoins),
                                        WhileAlive(&manager, &GameManager::RestartGame));
    }
}

bool RunEnd::CanRevive() const
{
    // The count is of revives already used: with a limit of 2, counts 0 and 1 still allow one and
    // 2 refuses.
    return _revivesUsedThisRun < GameManager::MaxRevivesPerRun;
}

bool RunEnd::CanReviveWithCoins(const GameManager& manager) const
{
    return CanRevive() && manager._state && manager._state->Coins >= GameManager::ReviveCoinCost;
}

bool RunEnd::CanReviveWithAd() const
{
    if (!CanRevive()) {
        return false;
    }
    Engine::Ref<Effects::AdManager> ads = Effects::AdManager::Instance();
    return ads && ads->IsRewardedReady();
}

void RunEnd::ReviveAfterWatchedVideo(GameManager& manager)
{
    // The run must still be over: a call that comes after a revive or a restart would otherwise
    // clear rows from a run in play and use up a revive.
    if (manager._state && manager._state->GameOver && CanRevive()) {
        DoRevive(manager);
    }
}

void RunEnd::ReviveWithCoins(GameManager& manager)
{
    if (!CanReviveWithCoins(manager)) {
        return;
    }
    // Paid before the revive, because its closing check may open the modal again, and the coin
    // offer there must be judged by what is left. With 150 coins and a price of 100, that modal
    // sees 50 and offers no second purchase.
    manager._state->Coins -= GameManager::ReviveCoinCost;
    DoRevive(manager);
    // A purchase is saved at once, as every other one is.
    manager.SavePersistedBalances();
}

void RunEnd::ReviveWithAd(GameManager& manager, std::function<void()> onComplete)
{
    // A refusal returns without calling onComplete; past this point the callback is run whether or
    // not a revive follows.
    if (!CanRevive()) {
        return;
    }
    Engine::Ref<Effects::AdManager> ads = Effects::AdManager::Instance();
    if (!ads) {
        DoRevive(manager);
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // The ad manager may hold this handler past the play scene: the handle tells whether the
    // manager still lives, so a late reward touches nothing that was destroyed.
    Engine::Ref<GameManager> self = &manager;
    ads->ShowRewardedVideo([self, onComplete = std::move(onComplete)](bool earned) {
        if (earned && self) {
            self->_runEnd.DoRevive(*self);
        }
        // Runs for an unearned reward and for a destroyed manager too, so a caller waiting on it
        // is released.
        if (onComplete) {
            onComplete();
        }
    });
}

void RunEnd::DoRevive(GameManager& manager)
{
    if (!manager._state) {
        return;
    }
    // Counted before the check at the end, so a modal opened from there already has one revive
    // fewer to offer.
    _revivesUsedThisRun += 1;
    Core::BoardGrid& grid = *manager._grid;
    std::vector<Core::Int2> squares;
    // Takes the rows with the highest y: on a grid of 9 with 3 rows to clear, y runs over 6, 7 and
    // 8. The max keeps y from going negative when the grid has fewer rows than are to be cleared.
    for (int y = std::max(0, grid.Size - GameManager::ReviveRowsCleared); y < grid.Size; ++y) {
        for (int x = 0; x < grid.Size; ++x) {
            squares.push_back({x, y});
        }
    }
    if (manager.views.gridController) {
        // The view is told while the grid still holds these cells; the next step empties them.
        manager.views.gridController->AnimateClearedCells(squares);
    }
    grid.ClearCells(squares);
    Core::GameState& state = *manager._state;
    state.GameOver = false;
    state.WinStreak = 0;
    state.ChainsThisTray = 0;
    state.LastWasChain = false;
    manager.DealFreshTrayInstant();
    manager.RenderAll();
    // Needs the flag cleared and the new tray dealt: with GameOver still set it would return at
    // once.
    CheckGameOver(manager);
    Engine::Log::Info("[Kelvaro] REVIVED — cleared " + std::to_string(GameManager::ReviveRowsCleared) + " rows · revives used " +
                      std::to_string(_revivesUsedThisRun) + "/" + std::to_string(GameManager::MaxRevivesPerRun));
}

void RunEnd::RestartGame(GameManager& manager)
{
    if (!manager._state) {
        return;
    }
    Core::GameState& state = *manager._state;
    state.Score = 0;
    // A new grid object, not a cleared one: whoever kept the old pointer still sees the old board.
    manager._grid = std::make_shared<Core::BoardGrid>(manager.gameData->GridSize);
    state.GameOver = false;
    state.WinStreak = 0;
    state.ChainsThisTray = 0;
    state.LastWasChain = false;
    state.PendingMult = 1;
    state.PendingMultUses = 0;
    state.Energy = manager.gameData->EnergyMax;
    manager._progression.StartRun();
    _revivesUsedThisRun = 0;
    // The prefill goes before the deal and the check, so the squares it adds count when the new
    // pieces are tested for a fit.
    manager.MaybePrefillGrid();
    manager.DealFreshTrayInstant();
    manager.RenderAll();
    manager.UpdateBoardDangerLevel();
    CheckGameOver(manager);
    Engine::Log::Info("[Kelvaro] Game restarted — fresh grid, score 0, energy refilled, fresh tray");
}

} // namespace Kelvaro::Gameplay
