/*
 * Tracks progress towards the level's goal and the missions, pays their rewards and moves the run
 * on to the next level. Gameplay code reports progress through the Bump methods, which only count;
 * CheckLevelComplete then compares the count with the goal, pays, and hands over to AdvanceLevel,
 * directly or through the level-up modal. A pending flag spans the time between the two, so a
 * level is paid once. Score steps are checked separately for milestones and a new best.
 */
#include "Gameplay/LevelProgression.h"

#include "Backend/LeaderboardService.h"
#include "Core/Saturating.h"
#include "Core/TokenEconomy.h"
#include "Effects/Audio/AudioManager.h"
#include "Engine/Base/Log.h"
#include "Gameplay/GameFeedback.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GridController.h"
#include "Gameplay/ProgressStore.h"
#include "Gameplay/WhileAlive.h"
#include "UI/Hud/LevelUpModal.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Kelvaro::Gameplay {

void LevelProgression::BumpLevelProgress(GameManager& manager, Core::GoalType type, int amt)
{
    if (amt < 1 || !manager._state) {
        return;
    }
    Core::LevelPtr level = manager.gameData->GetLevel(manager._state->CurrentLevel);
    // Callers may report any kind of progress without knowing the goal; what does not match the
    // current level is dropped here.
    if (!level || level->GoalType != type) {
        return;
    }
    // Added in 64 bits so that a large amount cannot overflow, then capped at the goal: 8 of 10
    // plus 5 gives 10.
    manager._state->LevelProg = static_cast<int>(
        std::min<std::int64_t>(level->GoalValue, static_cast<std::int64_t>(manager._state->LevelProg) + amt));
}

void LevelProgression::BumpMission(GameManager& manager, const std::string& id, int amt)
{
    Core::MissionState* mission = manager._state ? manager._state->GetMission(id) : nullptr;
    // A finished mission is left alone. Together with the second Done() test below, this pays the
    // reward only on the call that finishes it.
    if (!mission || mission->Done()) {
        return;
    }
    mission->Current =
        static_cast<int>(std::min<std::int64_t>(mission->Goal, static_cast<std::int64_t>(mission->Current) + amt));
    if (!mission->Done()) {
        return;
    }
    manager._state->Coins = Core::AddSaturated(manager._state->Coins, mission->Reward);
    const int tokens = Core::TokenEconomy::AwardMissionDone(manager._state.get());
    Engine::Log::Info("[Kelvaro] Mission '" + mission->Id + "' done · +" + std::to_string(tokens) +
                      " tokens · total=" + std::to_string(manager._state->LoyaltyTokens));
}

int LevelProgression::StarsFor(const Core::GameState& state, const Core::LevelDefinition& level)
{
    // With a target of 10 spins, up to 10 earn three stars, 11 to 13 two, and 14 or more one. The
    // sum below is made in 64 bits because a target near the int limit would overflow.
    if (state.LevelSpins <= level.TargetSpins) {
        return 3;
    }
    return static_cast<std::int64_t>(state.LevelSpins) <= static_cast<std::int64_t>(level.TargetSpins) + 3 ? 2 : 1;
}

void LevelProgression::CheckLevelComplete(GameManager& manager)
{
    // A completion already waiting for the level-up modal must not pay its rewards a second time.
    if (manager._busy || !manager._state || _completePending) {
        return;
    }
    Core::LevelPtr level = manager.gameData->GetLevel(manager._state->CurrentLevel);
    if (!level || manager._state->LevelProg < level->GoalValue) {
        return;
    }
    Core::GameState& state = *manager._state;
    const int stars = StarsFor(state, *level);
    state.TotalStars = Core::AddSaturated(state.TotalStars, stars);
    state.Coins = Core::AddSaturated(state.Coins, level->CoinReward);
    // One star earns no gems.
    const int gems = stars == 3 ? level->GemBonus3Star : stars == 2 ? level->GemBonus2Star() : 0;
    state.Gems = Core::AddSaturated(state.Gems, gems);
    // The level's rewards, its pass and the award's queue entry land in one save.
    _completePending = true;
    // Stars, coins and gems are already added and the pending flag set, so the save made through
    // this callback holds them all.
    const int tokens = Core::TokenEconomy::AwardLevelUp(&state, [&manager] { manager.SavePersistedBalances(); });
    Engine::Log::Info("[Kelvaro] Level " + std::to_string(state.CurrentLevel) + " complete · " +
                      std::to_string(stars) + "★ · +" + std::to_string(tokens) +
                      " tokens · total=" + std::to_string(state.LoyaltyTokens));
    // Must come before AdvanceLevel, which raises CurrentLevel: the board gets the level just
    // cleared.
    SubmitLevelScores(state);
    GameFeedback::PlaySound(&Effects::AudioManager::PlayLevelComplete);
    if (tokens > 0) {
        GameFeedback::PlaySound(&Effects::AudioManager::PlayTokenEarned);
    }
    manager._runEvents.LevelComplete(state, stars, level->CoinReward, tokens);
    // With a modal the next level waits for its callback, which is bound to the manager's
    // lifetime. Without one it starts at once, so the flag cannot stay set.
    if (manager.views.levelUpModal) {
        manager.views.levelUpModal->Show(*level, state.LevelSpins, stars, level->CoinReward, gems, tokens,
                                   WhileAlive(&manager, &GameManager::AdvanceLevel));
    } else {
        AdvanceLevel(manager);
    }
}

void LevelProgression::SubmitLevelScores(const Core::GameState& state)
{
    // None of the submits is waited for, so play goes on whatever their outcome.
    Backend::LeaderboardService::Instance().SubmitAsync("levels_cleared", state.CurrentLevel).Forget();
    SubmitRunScores(state);
}

void LevelProgression::SubmitRunScores(const Core::GameState& state)
{
    Backend::LeaderboardService& boards = Backend::LeaderboardService::Instance();
    boards.SubmitAsync("all_time", state.Score).Forget();
    boards.SubmitAsync("lifetime", state.LifetimeScore).Forget();
}

void LevelProgression::AdvanceLevel(GameManager& manager)
{
    if (!manager._state) {
        return;
    }
    // Cleared before the save and the game-over check below: while it is set, a save marks the
    // level as passed and no game over is declared.
    _completePending = false;
    manager._state->CurrentLevel = Core::AddSaturated(manager._state->CurrentLevel, 1);
    manager._state->LevelProg = 0;
    manager._state->LevelSpins = 0;
    if (manager.views.gridController) {
        manager.views.gridController->SetLevelTint(manager._state->CurrentLevel);
    }
    manager._state->Energy = manager.gameData->EnergyMax;
    // Saves after the level, its counters and the energy are reset, so that the stored state is
    // the start of the new level.
    manager.SavePersistedBalances();
    manager.DealFreshTrayInstant();
    manager.RenderAll();
    // Comes last because it has to judge the new tray, not the old one. The board itself is
    // carried over.
    manager.CheckGameOver();
}

void LevelProgression::CheckScoreMilestones(GameManager& manager, int oldScore, int newScore)
{
    if (!manager.views.flyLayer) {
        return;
    }
    for (int milestone : GameManager::MilestoneScores) {
        // The old score is excluded and the new one included: going from 900 to 1000 hits a
        // milestone of 1000, and the next step from 1000 does not hit it again. One large step can
        // hit several.
        if (oldScore < milestone && milestone <= newScore) {
            GameFeedback(manager).Milestone(milestone);
        }
    }
    CelebrateNewBest(manager, oldScore, newScore);
}

void LevelProgression::CelebrateNewBest(GameManager& manager, int oldScore, int newScore)
{
    if (_bestCelebrated) {
        return;
    }
    const int best = ProgressStore::HighScore();
    // Without a stored best there is nothing to beat. Otherwise this step must be the one that
    // reaches it: with a best of 500, 480 to 500 counts, 500 to 520 does not.
    if (best < 1 || newScore < best || oldScore >= best) {
        return;
    }
    GameFeedback(manager).NewBest();
    _bestCelebrated = true;
}

} // namespace Kelvaro::Gameplay
