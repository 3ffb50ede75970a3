#include "Backend/LeaderboardService.h"

#include "Engine/Base/Log.h"

namespace Kelvaro::Backend {

LeaderboardService& LeaderboardService::Instance()
{
    static LeaderboardService instance;
    return instance;
}

// No game-server client exists in this build, so the call to "submitLeaderboardScore" fails and is
// only logged, as every failed submit is.
Engine::Task<void> LeaderboardService::SubmitAsync(std::string type, std::int64_t score)
{
    if (type.empty() || score < 1) {
        co_return;
    }
    Engine::Log::Warning("[LB] Submit failed · type=" + type + " · no game server connection");
    co_return;
}

} // namespace Kelvaro::Backend
