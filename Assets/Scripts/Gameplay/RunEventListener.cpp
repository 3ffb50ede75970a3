/*
 * Passes the run's events on as daily quest progress, analytics events and an attribution call.
 * The methods keep no state: those that feed quests look up the quest manager on each call and
 * skip that part when there is none. Quests that add up over time get an amount through
 * BumpProgress, while those about a single result get the value reached through SetProgress.
 */
#include "Gameplay/RunEventListener.h"

#include "Backend/AnalyticsBootstrap.h"
#include "Backend/AttributionEvents.h"
#include "Effects/Progression/DailyQuestManager.h"

namespace Kelvaro::Gameplay {

namespace {

Engine::Ref<Effects::DailyQuestManager> Quests()
{
    return Effects::DailyQuestManager::Instance();
}

} // namespace

void RunEventListener::PiecePlaced() const
{
    if (Engine::Ref<Effects::DailyQuestManager> quests = Quests()) {
        quests->BumpProgress("PLACE50", 1);
    }
}

void RunEventListener::LinesCleared(int lines, int powersTriggered) const
{
    if (Engine::Ref<Effects::DailyQuestManager> quests = Quests()) {
        // One clear counts towards both line quests: 2 lines add 2 to each.
        quests->BumpProgress("CLEAR10", lines);
        quests->BumpProgress("CLEAR25", lines);
        if (powersTriggered > 0) {
            quests->BumpProgress("POWERS3", powersTriggered);
        }
    }
}

void RunEventListener::Combo(int chains) const
{
    if (Engine::Ref<Effects::DailyQuestManager> quests = Quests()) {
        // The value is handed over as reached, not summed: after reports of 2 and then 3 the quest
        // is told 3, not 5.
        quests->SetProgress("COMBO3", chains);
    }
}

void RunEventListener::GameOver(const Core::GameState& state, int best) const
{
    if (Engine::Ref<Effects::DailyQuestManager> quests = Quests()) {
        quests->SetProgress("SCORE500", state.Score);
        quests->SetProgress("SCORE2K", state.Score);
        quests->BumpProgress("PLAY3", 1);
    }
    // Outside the quest check, so the event is tracked even without a quest manager.
    Backend::AnalyticsBootstrap::Track(
        "game_over", {{"score", state.Score}, {"level", state.CurrentLevel}, {"high_score", best}});
}

void RunEventListener::LevelComplete(const Core::GameState& state, int stars, int coinReward, int tokens) const
{
    Backend::AnalyticsBootstrap::Track("level_complete", {{"level", state.CurrentLevel},
                                                          {"stars", stars},
                                                          {"spins_used", state.LevelSpins},
                                                          {"coins_reward", coinReward},
                                                          {"tokens_reward", tokens}});
    Backend::AttributionEvents::LevelComplete(state.CurrentLevel);
}

} // namespace Kelvaro::Gameplay
