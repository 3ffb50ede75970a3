#include "Server/LeaderboardFunctions.h"

#include "Server/ApiError.h"
#include "Server/Database.h"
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

// ?1 board, ?2 caller, ?3 1 for the friends-only view: the caller and the accounts one referral links to it.
constexpr const char* InView =
    "(?3 = 0 OR s.uid = ?2 OR s.uid IN (SELECT referrer FROM referrals WHERE invitee = ?2)"
    " OR s.uid IN (SELECT invitee FROM referrals WHERE referrer = ?2))";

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

Statement& Scoped(Database& db, const std::string& sql, const std::string& board, const std::string& uid, bool friendsOnly)
{
    Statement& statement = db.Prepare(sql);
    statement.Bind(1, board).Bind(2, uid).Bind(3, std::int64_t{friendsOnly ? 1 : 0});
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
    Database& db = call.database;

    nlohmann::json rows = nlohmann::json::array();
    Statement& top = Scoped(db,
        std::string("SELECT s.uid, s.score, a.display_name FROM scores s JOIN accounts a ON a.uid = s.uid WHERE s.board = ?1 AND ") + InView
            + " ORDER BY s.score DESC, s.achieved_at, s.uid LIMIT ?4",
        board, call.uid, friendsOnly);
    top.Bind(4, limit);
    while (top.Step()) {
        const std::string uid = top.Text(0);
        rows.push_back({{"rank", rows.size() + 1}, {"uid", uid}, {"displayName", DisplayName(top.Text(2), uid)}, {"score", top.Int(1)},
            {"isMe", uid == call.uid}});
    }
    const std::int64_t total = *Scoped(db, std::string("SELECT COUNT(*) FROM scores s WHERE s.board = ?1 AND ") + InView, board, call.uid, friendsOnly).ScalarInt();

    nlohmann::json reply{{"type", board}, {"topScores", std::move(rows)}, {"myRank", 0}, {"myScore", 0}, {"totalEntries", total}};
    Statement& mine = db.Prepare("SELECT s.score, s.achieved_at, a.display_name FROM scores s JOIN accounts a ON a.uid = s.uid WHERE s.board = ? AND s.uid = ?");
    mine.Bind(1, board).Bind(2, call.uid);
    Statement& name = db.Prepare("SELECT display_name FROM accounts WHERE uid = ?");
    name.Bind(1, call.uid);
    reply["myDisplayName"] = DisplayName(name.Step() ? name.Text(0) : std::string(), call.uid);
    if (mine.Step()) {
        const std::int64_t score = mine.Int(0);
        const std::int64_t reached = mine.Int(1);
        Statement& ahead = Scoped(db,
            std::string("SELECT COUNT(*) FROM scores s WHERE s.board = ?1 AND ") + InView
                + " AND (s.score > ?4 OR (s.score = ?4 AND (s.achieved_at < ?5 OR (s.achieved_at = ?5 AND s.uid < ?2))))",
            board, call.uid, friendsOnly);
        ahead.Bind(4, score).Bind(5, reached);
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
