#include "Server/Scores.h"

#include "Server/Store.h"

namespace Server {

namespace {

// The rows of a view, as a FROM and WHERE clause: ?1 the board and, for the friends-only view, ?2
// the caller (cast, so that PostgreSQL knows its type). Each view is searched by an index: the
// board's rank order, or the primary key for the few accounts that one referral links to the caller.
std::string InView(const Scores::View& view)
{
    return view.friendsOnly ? " FROM (SELECT CAST(?2 AS TEXT) AS uid UNION SELECT referrer FROM referrals WHERE invitee = ?2"
                              " UNION SELECT invitee FROM referrals WHERE referrer = ?2) f JOIN scores s ON s.uid = f.uid WHERE s.board = ?1"
                            : " FROM scores s WHERE s.board = ?1";
}

SqlStatement& Scoped(Store& database, const std::string& sql, const Scores::View& view)
{
    SqlStatement& statement = database.Prepare(sql);
    statement.Bind(1, view.board);
    if (view.friendsOnly) {
        statement.Bind(2, view.uid);
    }
    return statement;
}

} // namespace

Scores::Submitted Scores::Submit(const std::string& board, const std::string& uid, std::int64_t score, std::int64_t nowMs)
{
    _store
        .Prepare("INSERT INTO scores (board, uid, score, achieved_at) VALUES (?1, ?2, ?3, ?4)"
                 " ON CONFLICT(board, uid) DO UPDATE SET score = excluded.score, achieved_at = excluded.achieved_at"
                 " WHERE excluded.score > scores.score")
        .Bind(1, board)
        .Bind(2, uid)
        .Bind(3, score)
        .Bind(4, nowMs)
        .Run();
    const bool improved = _store.Changes() == 1;
    const std::int64_t best = *_store.Prepare("SELECT score FROM scores WHERE board = ? AND uid = ?").Bind(1, board).Bind(2, uid).ScalarInt();
    return {best, improved};
}

std::vector<Scores::Entry> Scores::Top(const View& view, std::int64_t limit)
{
    SqlStatement& top = Scoped(_store,
        "SELECT s.uid, s.score, (SELECT display_name FROM accounts WHERE uid = s.uid)" + InView(view) + " ORDER BY s.score DESC, s.achieved_at, s.uid LIMIT ?3",
        view);
    top.Bind(3, limit);
    std::vector<Entry> entries;
    while (top.Step()) {
        entries.push_back({top.Text(0), top.Int(1), top.Text(2)});
    }
    return entries;
}

std::int64_t Scores::Count(const View& view) { return *Scoped(_store, "SELECT COUNT(*)" + InView(view), view).ScalarInt(); }

std::optional<Scores::Standing> Scores::StandingOf(const View& view)
{
    SqlStatement& mine = _store.Prepare("SELECT score, achieved_at FROM scores WHERE board = ? AND uid = ?");
    mine.Bind(1, view.board).Bind(2, view.uid);
    if (!mine.Step()) {
        return std::nullopt;
    }
    const std::int64_t score = mine.Int(0);
    const std::int64_t reached = mine.Int(1);
    SqlStatement& ahead = Scoped(_store,
        "SELECT COUNT(*)" + InView(view) + " AND (s.score > ?3 OR (s.score = ?3 AND (s.achieved_at < ?4 OR (s.achieved_at = ?4 AND s.uid < ?5))))", view);
    ahead.Bind(3, score).Bind(4, reached).Bind(5, view.uid);
    return Standing{score, *ahead.ScalarInt() + 1};
}

} // namespace Server
