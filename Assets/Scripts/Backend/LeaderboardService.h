#pragma once

#include "Engine/Tasks/Task.h"

#include <cstdint>
#include <string>

namespace Kelvaro::Backend {

// The leaderboard client; a plain singleton made on first use.
class LeaderboardService {
public:
    static LeaderboardService& Instance();

    // Submits a score to one board; the task never fails toward the caller.
    Engine::Task<void> SubmitAsync(std::string type, std::int64_t score);

private:
    LeaderboardService() = default;
};

} // namespace Kelvaro::Backend
