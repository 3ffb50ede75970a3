#pragma once

#include "Engine/Tasks/Task.h"
#include "Platform/Backend/Functions.h"

#include <cstdint>
#include <string>

namespace Kelvaro::Backend {

// The leaderboard client; a plain singleton made on first use.
class LeaderboardService {
public:
    static constexpr const char* Region = "us-central1";

    static LeaderboardService& Instance();

    // Submits a score to one board; the task never fails toward the caller.
    Engine::Task<void> SubmitAsync(std::string type, std::int64_t score);

private:
    LeaderboardService() = default;

    // The server-function client of Region, looked up on each use.
    static Platform::Backend::Functions Funcs();
    static Platform::Backend::Value::Map SubmitPayload(const std::string& type, std::int64_t score);
};

} // namespace Kelvaro::Backend
