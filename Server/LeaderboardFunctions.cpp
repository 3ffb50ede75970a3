#include "Server/LeaderboardFunctions.h"

#include "Server/ApiError.h"
#include "Server/Store.h"
#include "Server/FunctionRegistry.h"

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

// The rows of a board in view, as a FROM and WHERE clause: ?1 the board and, for the friends-only
// view, ?2 the caller (cast, so that PostgreSQL knows its type). Each view is searched by an index:
// the board's rank order, or the primary key for the few accounts that one referral links to the caller.
std::string InView(bool friendsOnly)
{
    return friendsOnly ? " FROM (SELECT CAST(?2 AS TEXT) AS uid UNION SELECT referrer FROM referrals WHERE invitee = ?2"
                         " UNION SELECT invitee FROM referrals WHERE referrer = ?2) f JOIN scores s ON s.uid = f.uid WHERE s.board = ?1"
                       : " FROM scores s WHERE s.board = ?1";
}

std::string RequireBoard(const Payload& payload)
{
    const std::string type = payload.RequireString("type");
    if (std::find(Boards.begin(), Boards.end(), type) == Boards.end()) {
        throw ApiError::InvalidArgument("no leaderboard \"" + type + "\"");
    }
    return type;
}

std::string DisplayName(const std::string& stored, const std::string& uid)
{
    return stored.empty() ? "Player " + uid.substr(0, 6) : stored;
}

SqlStatement& Scoped(Store& db, const std::string& sql, const std::string& board, const std::string& uid, bool friendsOnly)
{
    SqlStatement& statement = db.Prepare(sql);
    statement.Bind(1, board);
    if (friendsOnly) {
        statement.Bind(2, uid);
    }
    return statement;
}

nlohmann::json Submit(CallContext& call, const Payload& payload)
{
    const std::string board = RequireBoard(payload);
    const std::int64_t score = payload.RequireInteger("score", 1, MaxScore);
    call.database
        .Prepare("INSERT INTO scores (board, uid, score, achieved_at) VALUES (?1, ?2, ?3, ?4)"
                 " ON CONFLICT(board, uid) DO UPDATE SET score = excluded.score, achieved_at = excluded.achieved_at"
                 " WHERE excluded.score > scores.score")
        .Bind(1, board)
        .Bind(2, call.uid)
        .Bind(3, score)
        .Bind(4, call.nowMs)
        .Run();
    const bool improved = call.database.Changes() == 1;
    const std::int64_t best = *call.database.Prepare("SELECT score FROM scores WHERE board = ? AND uid = ?").Bind(1, board).Bind(2, call.uid).ScalarInt();
    return {{"type", board}, {"bestScore", best}, {"improved", improved}};
}

nlohmann::json Fetch(CallContext& call, const Payload& payload)
{
    const std::string board = RequireBoard(payload);
    const std::int64_t limit = std::clamp(payload.OptionalInteger("limit").value_or(DefaultLimit), std::int64_t{1}, MaxLimit);
    const bool friendsOnly = payload.OptionalBool("friendsOnly", false);
    Store& db = call.database;

    nlohmann::json rows = nlohmann::json::array();
    SqlStatement& top = Scoped(db,
        "SELECT s.uid, s.score, (SELECT display_name FROM accounts WHERE uid = s.uid)" + InView(friendsOnly)
            + " ORDER BY s.score DESC, s.achieved_at, s.uid LIMIT ?3",
        board, call.uid, friendsOnly);
    top.Bind(3, limit);
    while (top.Step()) {
        const std::string uid = top.Text(0);
        rows.push_back({{"rank", rows.size() + 1}, {"uid", uid}, {"displayName", DisplayName(top.Text(2), uid)}, {"score", top.Int(1)},
            {"isMe", uid == call.uid}});
    }
    const std::int64_t total = *Scoped(db, "SELECT COUNT(*)" + InView(friendsOnly), board, call.uid, friendsOnly).ScalarInt();

    nlohmann::json reply{{"type", board}, {"topScores", std::move(rows)}, {"myRank", 0}, {"myScore", 0}, {"totalEntries", total}};
    SqlStatement& mine = db.Prepare("SELECT s.score, s.achieved_at, a.display_name FROM scores s JOIN accounts a ON a.uid = s.uid WHERE s.board = ? AND s.uid = ?");
    mine.Bind(1, board).Bind(2, call.uid);
    SqlStatement& name = db.Prepare("SELECT display_name FROM accounts WHERE uid = ?");
    name.Bind(1, call.uid);
    reply["myDisplayName"] = DisplayName(name.Step() ? name.Text(0) : std::string(), call.uid);
    if (mine.Step()) {
        const std::int64_t score = mine.Int(0);
        const std::int64_t reached = mine.Int(1);
        SqlStatement& ahead = Scoped(db,
            "SELECT COUNT(*)" + InView(friendsOnly)
                + " AND (s.score > ?3 OR (s.score = ?3 AND (s.achieved_at < ?4 OR (s.achieved_at = ?4 AND s.uid < ?5))))",
            board, call.uid, friendsOnly);
        ahead.Bind(3, score).Bind(4, reached).Bind(5, call.uid);
        reply["myRank"] = *ahead.ScalarInt() + 1;
        reply["myScore"] = score;
    }
    return reply;
}

} // namespace

void LeaderboardFunctions::Register(FunctionRegistry& registry, const char* region)
{
    registry.Add(region, "submitLeaderboardScore", &Submit);
    registry.Add(region, "getLeaderboard", &Fetch, FunctionRegistry::Access::ReadsOnly);
}

} // namespace Server
