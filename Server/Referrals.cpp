#include "Server/Referrals.h"

#include "Server/Store.h"

namespace Server {

namespace {

constexpr std::int64_t MillisecondsPerDay = 86'400'000;

// Read holding the account's row: an earn by play that has marked it but not yet committed is
// waited for, so a referral recorded meanwhile does not take the account for never played and
// wait for a first play that has already come (and will not come again).
bool HasEarnedByPlay(Store& database, const std::string& uid)
{
    SqlStatement& played = database.Prepare("UPDATE accounts SET played_at = played_at WHERE uid = ? RETURNING played_at");
    played.Bind(1, uid);
    const bool earned = played.Step() && played.Int(0) > 0;
    played.Run();
    return earned;
}

// One more paid referral for the inviter's day, taken only while the count is below the cap: the
// check and the count are one write, so two payments at once cannot both take the last one.
bool TakeInviterSlot(Store& database, const std::string& inviter, std::int64_t day)
{
    if (inviter.empty()) {
        return false;
    }
    database
        .Prepare("INSERT INTO inviter_days (uid, day, paid_count) VALUES (?1, ?2, 1)"
                 " ON CONFLICT(uid, day) DO UPDATE SET paid_count = inviter_days.paid_count + 1 WHERE inviter_days.paid_count < ?3")
        .Bind(1, inviter)
        .Bind(2, day)
        .Bind(3, Referrals::MaxPaidPerInviterDay)
        .Run();
    return database.Changes() == 1;
}

} // namespace

bool Referrals::Record(const std::string& invitee, const std::string& inviter, std::int64_t nowMs)
{
    _store.Prepare("INSERT INTO referrals (invitee, referrer, created_at, paid_at) VALUES (?1, ?2, ?3, 0) ON CONFLICT(invitee) DO NOTHING")
        .Bind(1, invitee)
        .Bind(2, inviter)
        .Bind(3, nowMs)
        .Run();
    return _store.Changes() == 1;
}

bool Referrals::MarkPlayed(const std::string& uid, std::int64_t nowMs)
{
    _store.Prepare("UPDATE accounts SET played_at = ? WHERE uid = ? AND played_at = 0").Bind(1, nowMs).Bind(2, uid).Run();
    return _store.Changes() == 1;
}

bool Referrals::PayIfPlayed(const std::string& invitee, std::int64_t nowMs)
{
    if (!HasEarnedByPlay(_store, invitee)) {
        return false;
    }
    // Paid only by the write that finds it unpaid, so two calls at once cannot both pay it.
    SqlStatement& claim = _store.Prepare("UPDATE referrals SET paid_at = ?2 WHERE invitee = ?1 AND paid_at = 0 RETURNING referrer");
    claim.Bind(1, invitee).Bind(2, nowMs);
    if (!claim.Step()) {
        return false;
    }
    const std::string inviter = claim.Text(0);
    claim.Run();
    const std::int64_t day = nowMs / MillisecondsPerDay;
    if (TakeInviterSlot(_store, inviter, day)) {
        _store.Prepare("UPDATE referrals SET inviter_paid_day = ?2 WHERE invitee = ?1").Bind(1, invitee).Bind(2, day).Run();
        _ledger.Credit(inviter, InviterBonus);
    }
    _ledger.Credit(invitee, InviteeBonus);
    return true;
}

} // namespace Server
