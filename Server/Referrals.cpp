#include "Server/Referrals.h"

#include "Server/Store.h"
#include "Server/Ledger.h"

namespace Server {

namespace {

constexpr std::int64_t MillisecondsPerDay = 86'400'000;

bool HasEarnedByPlay(Store& database, const std::string& uid)
{
    return database.Prepare("SELECT played_at FROM accounts WHERE uid = ?").Bind(1, uid).ScalarInt().value_or(0) > 0;
}

bool InviterMayBePaid(Store& database, const std::string& inviter, std::int64_t day)
{
    const std::int64_t paidToday = *database.Prepare("SELECT COUNT(*) FROM referrals WHERE referrer = ? AND inviter_paid_day = ?")
                                        .Bind(1, inviter)
                                        .Bind(2, day)
                                        .ScalarInt();
    return !inviter.empty() && paidToday < Referrals::MaxPaidPerInviterDay;
}

} // namespace

bool Referrals::Record(Store& database, const std::string& invitee, const std::string& inviter, std::int64_t nowMs)
{
    database.Prepare("INSERT INTO referrals (invitee, referrer, created_at, paid_at) VALUES (?1, ?2, ?3, 0) ON CONFLICT(invitee) DO NOTHING")
        .Bind(1, invitee)
        .Bind(2, inviter)
        .Bind(3, nowMs)
        .Run();
    return database.Changes() == 1;
}

bool Referrals::MarkPlayed(Store& database, const std::string& uid, std::int64_t nowMs)
{
    database.Prepare("UPDATE accounts SET played_at = ? WHERE uid = ? AND played_at = 0").Bind(1, nowMs).Bind(2, uid).Run();
    return database.Changes() == 1;
}

bool Referrals::PayIfPlayed(Store& database, const std::string& invitee, std::int64_t nowMs)
{
    SqlStatement& unpaid = database.Prepare("SELECT referrer FROM referrals WHERE invitee = ? AND paid_at = 0");
    unpaid.Bind(1, invitee);
    if (!unpaid.Step() || !HasEarnedByPlay(database, invitee)) {
        return false;
    }
    const std::string inviter = unpaid.Text(0);
    const std::int64_t day = nowMs / MillisecondsPerDay;
    const bool payInviter = InviterMayBePaid(database, inviter, day);
    // Paid only by the write that finds it unpaid, so two calls at once cannot both pay it.
    database.Prepare("UPDATE referrals SET paid_at = ?2, inviter_paid_day = ?3 WHERE invitee = ?1 AND paid_at = 0")
        .Bind(1, invitee)
        .Bind(2, nowMs)
        .Bind(3, payInviter ? day : -1)
        .Run();
    if (database.Changes() != 1) {
        return false;
    }
    if (payInviter) {
        Ledger::Credit(database, inviter, InviterBonus);
    }
    Ledger::Credit(database, invitee, InviteeBonus);
    return true;
}

} // namespace Server
