/*
 * Implements the two leaderboard functions that clients call by name. Both check the board name
 * and take the account from the call, not from the payload, so a caller submits only under its own
 * id. Submit records a score and reports the best one; Fetch builds the top rows and adds the
 * caller's own standing.
 */
#include "Server/LeaderboardFunctions.h"

#include "Server/ApiError.h"
#include "Server/AuthStore.h"
#include "Server/FunctionRegistry.h"
#include "Server/Scores.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Server {

namespace {

constexpr std::array Boards = {std::string_view("all_time"), std::string_view("lifetime"), std::string_view("levels_cleared")};
constexpr std::int64_t DefaultLimit = 50;
constexpr std::int64_t MaxLimit = 100;
// No game comes near this; a forged score beyond it would hold the top of a board for good.
constexpr std::int64_t MaxScore = 1'000'000'000'000;

std::string RequireBoard(const Payload& payload)
{
    const std::string type = payload.RequireString("type");
    // An unknown name is refused here, before it is used as a key in the scores.
    if (std::find(Boards.begin(), Boards.end(), type) == Boards.end()) {
        throw ApiError::InvalidArgument("no leaderboard \"" + type + "\"");
    }
    return type;
}

std::string DisplayName(const std::string& stored, const std::string& uid)
{
    // For an unnamed account "abcdef123" this gives "Player abcdef"; an id shorter than six
    // characters is used whole.
    return stored.empty() ? "Player " + uid.substr(0, 6) : stored;
}

nlohmann::json Submit(CallContext& call, const Payload& payload)
{
    const std::string board = RequireBoard(payload);
    const std::int64_t score = payload.RequireInteger("score", 1, MaxScore);
    const Scores::Submitted submitted = call.scores.Submit(board, call.uid, score, call.nowMs);
    return {{"type", board}, {"bestScore", submitted.best}, {"improved", submitted.improved}};
}

nlohmann::json Fetch(CallContext& call, const Payload& payload)
{
    const Scores::View view{RequireBoard(payload), call.uid, payload.OptionalBool("friendsOnly", false)};
    // A limit out of range is adjusted, not refused: none gives 50, 0 gives 1 and 500 gives 100.
    const std::int64_t limit = std::clamp(payload.OptionalInteger("limit").value_or(DefaultLimit), std::int64_t{1}, MaxLimit);

    nlohmann::json rows = nlohmann::json::array();
    for (const Scores::Entry& entry : call.scores.Top(view, limit)) {
        // The rank is the row's position: the array is still empty for the first entry, which gets
        // 1. This relies on Top returning the best first.
        rows.push_back({{"rank", rows.size() + 1}, {"uid", entry.uid}, {"displayName", DisplayName(entry.displayName, entry.uid)}, {"score", entry.score},
            {"isMe", entry.uid == call.uid}});
    }
    nlohmann::json reply{{"type", view.board}, {"topScores", std::move(rows)}, {"myRank", 0}, {"myScore", 0},
        {"totalEntries", call.scores.Count(view)}, {"myDisplayName", DisplayName(call.auth.DisplayName(call.uid), call.uid)}};
    // Without a standing, myRank and myScore keep their 0, which no ranked player has since ranks
    // start at 1.
    if (const std::optional<Scores::Standing> mine = call.scores.StandingOf(view)) {
        reply["myRank"] = mine->rank;
        reply["myScore"] = mine->score;
    }
    return reply;
}

} // namespace

void LeaderboardFunctions::Register(FunctionRegistry& registry, const char* region)
{
    registry.Add(region, "submitLeaderboardScore", &Submit);
    // Marked as reading only, so Fetch must not write; the submit above keeps the default, Writes.
    registry.Add(region, "getLeaderboard", &Fetch, FunctionRegistry::Access::ReadsOnly);
}

} // namespace Server
