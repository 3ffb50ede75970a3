#pragma once

#include <cstdint>
#include <string>

namespace Kelvaro::Backend {

// One row of a board as the server ranks it.
struct LeaderboardRow {
    int Rank = 0;
    std::string Uid;
    std::string DisplayName;
    std::int64_t Score = 0;
    bool IsMe = false;
};

} // namespace Kelvaro::Backend
