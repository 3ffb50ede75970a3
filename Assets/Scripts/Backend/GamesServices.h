#pragma once

#include <cstdint>
#include <string>

namespace Kelvaro::Backend {

// The platform's games services (its own leaderboards). The plugin is not part of this build
// (GAMES_SERVICES_INSTALLED is not defined), so the facade checks its arguments and logs; the
// game's leaderboards are the game server's. Nothing in the game calls it.
class GamesServices {
public:
    // The games service's leaderboard ids, from the service settings.
    static const std::string& LeaderboardAllTimeHighScore();
    static const std::string& LeaderboardLifetimeScore();
    static const std::string& LeaderboardLevelsCleared();

    static void Initialize();
    static void ReportScore(std::int64_t score, const std::string& leaderboardId);
    static void ShowAllLeaderboards();
    static void ShowLeaderboard(const std::string& leaderboardId);

    static bool IsActivated() { return _activated; }
    // For tests: not activated, as at the start of the process.
    static void ResetForTests() { _activated = false; }

private:
    static inline bool _activated = false;
};

} // namespace Kelvaro::Backend
