#include "Backend/LeaderboardService.h"

#include "Engine/Base/Log.h"

#include <exception>

namespace Kelvaro::Backend {

LeaderboardService& LeaderboardService::Instance()
{
    static LeaderboardService instance;
    return instance;
}

// Fire-and-forget: no wait for sign-in, no retry; a failure is only logged.
Engine::Task<void> LeaderboardService::SubmitAsync(std::string type, std::int64_t score)
{
    if (type.empty() || score < 1) {
        co_return;
    }
    std::string failure;
    try {
        const Platform::Backend::Value reply = co_await Funcs().CallAsync("submitLeaderboardScore", SubmitPayload(type, score));
        Engine::Log::Info("[LB] Submitted · type=" + type + " · score=" + std::to_string(score) + " · result=" + reply.ToText());
        co_return;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Warning("[LB] Submit failed · type=" + type + " · " + failure);
}

// Built outside the coroutine: GCC 12 cannot keep a braced list of pairs across a co_await.
Platform::Backend::Value::Map LeaderboardService::SubmitPayload(const std::string& type, std::int64_t score)
{
    return {{"type", type}, {"score", score}};
}

Platform::Backend::Functions LeaderboardService::Funcs() { return Platform::Backend::Functions::ForRegion(Region); }

} // namespace Kelvaro::Backend
