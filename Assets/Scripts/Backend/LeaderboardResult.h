#pragma once

#include "Backend/LeaderboardRow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kelvaro::Backend {

// One board's top rows and the player's own place, in the server's order.
struct LeaderboardResult {
    // None when the reply held "type" with a value that is no text; "" when it held no "type".
    std::optional<std::string> Type;
    std::vector<LeaderboardRow> TopScores;
    int MyRank = 0;
    std::int64_t MyScore = 0;
    std::string MyDisplayName;
    int TotalEntries = 0;
};

} // namespace Kelvaro::Backend
