/*
 * Reads the three leaderboard ids from the service settings at each call and keeps one
 * process-wide flag that makes start-up run once. Reporting and showing send nothing: they check
 * their arguments or write a log line.
 */
#include "Backend/GamesServices.h"

#include "Backend/ServiceSettings.h"
#include "Engine/Base/Log.h"

namespace Kelvaro::Backend {

const std::string& GamesServices::LeaderboardAllTimeHighScore() { return ServiceSettings::Get().leaderboardAllTimeHighScore; }

const std::string& GamesServices::LeaderboardLifetimeScore() { return ServiceSettings::Get().leaderboardLifetimeScore; }

const std::string& GamesServices::LeaderboardLevelsCleared() { return ServiceSettings::Get().leaderboardLevelsCleared; }

void GamesServices::Initialize()
{
    // The flag is set at the first call, so a second one returns before logging; ResetForTests
    // clears it again.
    if (_activated) {
        return;
    }
    _activated = true;
    Engine::Log::Info("[GamesServices] Plugin not installed (GAMES_SERVICES_INSTALLED define missing) — Initialize is a no-op");
}

void GamesServices::ReportScore(std::int64_t score, const std::string& leaderboardId)
{
    // Zero counts as a valid score here; -1 or an empty id returns early.
    if (score < 0 || leaderboardId.empty()) {
        return;
    }
    // Without the plugin there is nowhere to report to.
}

void GamesServices::ShowAllLeaderboards()
{
    Engine::Log::Info("[GamesServices] ShowAllLeaderboards — plugin not installed yet (GAMES_SERVICES_INSTALLED define missing)");
}

void GamesServices::ShowLeaderboard(const std::string& leaderboardId)
{
    if (leaderboardId.empty()) {
        return;
    }
    // Without the plugin there is no leaderboard screen to show.
}

} // namespace Kelvaro::Backend
