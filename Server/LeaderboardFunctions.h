#pragma once

namespace Server {

class FunctionRegistry;

// "submitLeaderboardScore" and "getLeaderboard": the best score per account on each board, ranked
// from 1 by score, ties in the order they were reached (then by account id, so the order is stable).
class LeaderboardFunctions {
public:
    static void Register(FunctionRegistry& registry, const char* region);
};

} // namespace Server
