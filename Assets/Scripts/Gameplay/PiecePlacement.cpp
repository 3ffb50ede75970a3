/*
 * Turns taps and drags of tray pieces into placements on the board and settles what follows from
 * them. A tap or the start of a drag selects a tray slot; dragging previews the landing squares
 * and remembers the last origin; a release or a click on the board ends in TryPlaceAt. That writes
 * the piece to the grid, scores it, resolves full lines and combos, and only then redraws and
 * checks for level completion and game over. The game state lives in the manager, where a selected
 * index of -1 means no piece.
 */
#include "Gameplay/PiecePlacement.h"

#include "Core/LineClearRules.h"
#include "Core/Saturating.h"
#include "Effects/Audio/AudioManager.h"
#include "Effects/Feedback/BoardEffects.h"
#include "Effects/Feedback/ScreenShake.h"
#include "Engine/Base/Random.h"
#include "Gameplay/GameFeedback.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GridController.h"

#include <utility>
#include <vector>

namespace Kelvaro::Gameplay {

using Core::GoalType;
using Core::Int2;
using Core::JackpotTier;

void PiecePlacement::ForgetDragOrigin()
{
    _lastValidOrigin = {-1, -1};
}

void PiecePlacement::OnReelTap(GameManager& manager, int idx)
{
    if (!manager._state || manager._busy || manager._state->GameOver || !manager.TrayPiece(idx)) {
        return;
    }
    // Tapping the selected slot again deselects it.
    manager._state->SelectedIdx = manager._state->SelectedIdx == idx ? -1 : idx;
    manager.SyncReels();
}

void PiecePlacement::BeginDragFromReel(GameManager& manager, int reelIdx)
{
    if (manager._busy || !manager._state || manager._state->GameOver || !manager.TrayPiece(reelIdx)) {
        return;
    }
    // Sets the selection instead of toggling it, so dragging a piece that was already tapped keeps
    // it selected.
    manager._state->SelectedIdx = reelIdx;
    // Otherwise a release off the board could use the origin left by an earlier drag.
    ForgetDragOrigin();
    manager.SyncReels();
}

bool PiecePlacement::OnDragOverScreenPoint(GameManager& manager, Engine::Vector2 screenPos,
                                           const Engine::Ref<Engine::Camera>& uiCamera)
{
    if (manager._busy || !manager._state || manager._state->SelectedIdx < 0 || !manager.views.gridController) {
        return false;
    }
    // Comes before the origin test, so that a drag leaving the board takes its preview along.
    manager.views.gridController->ClearAllPreviews();
    Int2 origin;
    if (!TryGetDragOrigin(manager, screenPos, uiCamera, origin)) {
        return false;
    }
    manager.views.gridController->PreviewAt(origin.x, origin.y);
    // Kept whether or not the piece fits there; it only means that the pointer was over the board.
    // Leaving the board does not reset it, which gives EndDragAtScreenPoint its fallback.
    _lastValidOrigin = origin;
    return true;
}

void PiecePlacement::EndDragAtScreenPoint(GameManager& manager, int reelIdx, Engine::Vector2 screenPos,
                                          const Engine::Ref<Engine::Camera>& uiCamera)
{
    // Done before the checks, so a release that is ignored leaves no preview behind either.
    if (manager.views.gridController) {
        manager.views.gridController->ClearAllPreviews();
    }
    const std::shared_ptr<Core::GameState>& state = manager._state;
    if (manager._busy || !state || state->GameOver || state->SelectedIdx != reelIdx || !manager.views.gridController) {
        return;
    }
    Int2 origin = _lastValidOrigin;
    // A release over the board uses the fresh origin. Off the board `origin` still holds the
    // remembered one: after (3, 4) the piece is tried there, while a negative coordinate, as in
    // the initial (-1, -1), drops the selection instead.
    if (!TryGetDragOrigin(manager, screenPos, uiCamera, origin) && (origin.x < 0 || origin.y < 0)) {
        manager._state->SelectedIdx = -1;
        manager.SyncReels();
        ForgetDragOrigin();
        return;
    }
    TryPlaceAt(manager, origin.x, origin.y);
    ForgetDragOrigin();
}

bool PiecePlacement::TryGetDragOrigin(const GameManager& manager, Engine::Vector2 screenPos,
                                      const Engine::Ref<Engine::Camera>& uiCamera, Int2& origin)
{
    const Core::PiecePtr piece = manager.TrayPiece(manager._state->SelectedIdx);
    // An empty slot counts as a single square. The manager's state and grid controller are not
    // tested here, so callers must have done it.
    const Int2 bounds = piece ? piece->Bounds() : Int2{1, 1};
    return manager.views.gridController->TryGetLandingOrigin(screenPos, uiCamera, bounds, origin);
}

void PiecePlacement::TryPlaceAt(GameManager& manager, int x, int y)
{
    if (!manager._state || manager._busy || manager._state->GameOver || manager._state->SelectedIdx < 0) {
        return;
    }
    const int slot = manager._state->SelectedIdx;
    Core::PiecePtr piece = manager.TrayPiece(slot);
    if (!piece) {
        return;
    }
    if (!manager._grid->CanPlace(piece, x, y)) {
        // A refused placement keeps the piece and its selection, so the player can try another
        // square.
        GameFeedback(manager).PlacementRefused(slot);
        return;
    }
    manager._grid->Place(*piece, x, y);
    Core::GameState& state = *manager._state;
    // One point for each cell of the piece, paid before any lines are scored.
    AddScore(manager, piece->CellCount());
    // Only the slot is emptied; the local `piece` still supplies the offsets for the animation
    // below.
    state.Pieces[slot] = nullptr;
    state.SelectedIdx = -1;
    GameFeedback::PlaySound(&Effects::AudioManager::PlayPlace);
    if (Engine::Ref<Effects::ScreenShake> shaker = Effects::ScreenShake::Instance()) {
        shaker->ShakeForPlace();
    }
    UpdateBoardDangerLevel(manager);
    manager._runEvents.PiecePlaced();
    if (manager.views.gridController) {
        // A mouse stays on the square it tapped, so the hover's preview would outlive the placement.
        manager.views.gridController->ClearAllPreviews();
        std::vector<Int2> cells;
        for (const Int2& offset : piece->Cells) {
            cells.push_back({x + offset.x, y + offset.y});
        }
        // Left with the manager instead of being animated here, since the board is not redrawn
        // until RenderAll.
        manager._pendingPlaceAnimCells = std::move(cells);
    }
    const auto [rows, cols] = manager._grid->FindFullLines();
    // A row and a column that cross count as two lines, though they share a square.
    const int totalLines = static_cast<int>(rows.size() + cols.size());
    if (totalLines > 0) {
        ResolveLineClear(manager, rows, cols, totalLines);
    }
    // Tested after the lines are resolved, because PayCombo may have just set the flag. With the
    // last piece of a tray gone, the next tray's first combo counts as a new chain.
    if (state.TrayEmpty()) {
        state.LastWasChain = false;
    }
    manager.RenderAll();
    // Level completion goes first: a level that is waiting for its modal holds back the game over.
    manager.CheckLevelComplete();
    manager.CheckGameOver();
}

void PiecePlacement::AddScore(GameManager& manager, int points)
{
    manager._state->Score = Core::AddSaturated(manager._state->Score, points);
    manager._state->LifetimeScore = Core::AddSaturated(manager._state->LifetimeScore, points);
}

bool PiecePlacement::TryComputeSnappedGhostPos(const GameManager& manager, Engine::Vector2 screenPos,
                                               const Engine::Ref<Engine::Camera>& uiCamera,
                                               Engine::Vector3& worldPos) const
{
    worldPos = Engine::Vector3::Zero();
    if (!manager.views.gridController || !manager._state || manager._state->SelectedIdx < 0) {
        return false;
    }
    Core::PiecePtr piece = manager.TrayPiece(manager._state->SelectedIdx);
    if (!piece) {
        return false;
    }
    Int2 origin;
    // Uses the same origin calculation as the drag itself, so the ghost appears where a release
    // would place the piece.
    if (!TryGetDragOrigin(manager, screenPos, uiCamera, origin)) {
        return false;
    }
    return manager.views.gridController->TryGetSnappedGhostPos(origin.x, origin.y, piece->Bounds(), worldPos);
}

void PiecePlacement::UpdateBoardDangerLevel(GameManager& manager)
{
    Engine::Ref<Effects::BoardEffects> effects = Effects::BoardEffects::Instance();
    if (!effects || !manager._grid) {
        return;
    }
    // The level is the filled share of the board: 16 filled squares out of 64 give 0.25. An empty
    // grid size is turned away, as it would divide by zero.
    const int total = manager._grid->Size * manager._grid->Size;
    if (total <= 0) {
        return;
    }
    int filled = 0;
    for (int y = 0; y < manager._grid->Size; ++y) {
        filled += manager._grid->CountFilledInRow(y);
    }
    effects->SetDangerLevel(static_cast<float>(filled) / static_cast<float>(total));
}

void PiecePlacement::ResolveLineClear(GameManager& manager, const std::vector<int>& rows, const std::vector<int>& cols,
                                      int totalLines)
{
    Core::GameState& state = *manager._state;
    const GameFeedback feedback(manager);
    // Zaps draw from the global source, so that they leave the pool's sequence of shapes alone.
    const Core::LineClearOutcome clear = Core::LineClearRules::Resolve(
        *manager._grid, {rows, cols}, state, manager.gameData->GoldBonusCoins,
        [](int count) { return Engine::Random::Range(0, count); });

    if (manager.views.gridController) {
        // Starts before ClearCells so that the views are frozen before their squares are emptied.
        manager.views.gridController->AnimateClearedCells(clear.ClearSet);
    }
    feedback.ClearConfetti(clear);
    manager._grid->ClearCells(clear.ClearSet);

    AddScore(manager, clear.LineScore);
    state.Coins = Core::AddSaturated(state.Coins, clear.LineCoins);

    feedback.ClearSoundAndShake(totalLines);
    // The second update of this placement: the first counted the piece with the full lines still
    // in place.
    UpdateBoardDangerLevel(manager);
    manager._runEvents.LinesCleared(totalLines, clear.PowersTriggered());
    feedback.Score(clear);
    feedback.PowerPopups(clear);
    // The score before the lines is found by subtraction: 580 after a line score of 100 gives a
    // step from 480 to 580. PayCombo therefore has to come later, or its points would shift both
    // ends.
    manager.CheckScoreMilestones(state.Score - clear.LineScore, state.Score);
    // Replaces the stored multiplier and its uses with the outcome's values; nothing is added to
    // the old ones.
    state.PendingMult = clear.PendingMult;
    state.PendingMultUses = clear.PendingMultUses;
    manager.IncJackpot(JackpotTier::Mini, clear.MiniFill);
    manager.IncJackpot(JackpotTier::Minor, clear.MinorFill);
    manager.IncJackpot(JackpotTier::Major, clear.MajorFill);
    PayCombo(manager, clear);
    feedback.ClearCoins(clear);
    // Both kinds are reported, and BumpLevelProgress keeps the one that the level asks for.
    manager.BumpLevelProgress(GoalType::Lines, totalLines);
    manager.BumpLevelProgress(GoalType::Coins, clear.TotalCoinGain());
}

void PiecePlacement::PayCombo(GameManager& manager, const Core::LineClearOutcome& clear)
{
    Core::GameState& state = *manager._state;
    // Stored even when no combo is paid, so the chain count follows every clear.
    state.ChainsThisTray = clear.ChainLevel;
    if (!clear.PaysCombo()) {
        return;
    }
    AddScore(manager, clear.ComboScore);
    state.Coins = Core::AddSaturated(state.Coins, clear.ComboCoins);
    // The score and coins are paid for each combo, but a series counts as one chain for the
    // mission and the level goal. The flag holds until TryPlaceAt finds the tray empty: two combos
    // in one tray add 1, not 2.
    if (!state.LastWasChain) {
        manager.BumpMission("chains", 1);
        manager.BumpLevelProgress(GoalType::Chains, 1);
        state.LastWasChain = true;
    }
    const GameFeedback feedback(manager);
    feedback.Combo(state.ChainsThisTray);
    manager._runEvents.Combo(state.ChainsThisTray);
    feedback.Praise(state.ChainsThisTray);
}

} // namespace Kelvaro::Gameplay
