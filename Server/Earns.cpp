/*
 * Keeps the record of claimed earns and the daily count of credited ones. Each rule is a single
 * conditional write, and Changes tells whether it took effect, so it has to be read right after
 * that write. MarkCredited only updates, so it needs the row that Record inserted.
 */
#include "Server/Earns.h"

#include "Server/Store.h"

namespace Server {

bool Earns::Record(const Earn& earn)
{
    _store
        .Prepare("INSERT INTO earns (uid, nonce, reason, amount, credited, day, created_at) VALUES (?1, ?2, ?3, ?4, 0, ?5, ?6)"
                 " ON CONFLICT(uid, nonce) DO NOTHING")
        .Bind(1, earn.uid)
        .Bind(2, earn.nonce)
        .Bind(3, earn.reason)
        .Bind(4, earn.amount)
        .Bind(5, earn.day)
        .Bind(6, earn.nowMs)
        .Run();
    // A repeated nonce inserts nothing, so the count is 0 and the first claim's row stays as it
    // was.
    return _store.Changes() == 1;
}

bool Earns::TakeDailySlot(const Earn& earn, std::int64_t dailyCap)
{
    _store
        .Prepare("INSERT INTO earn_days (uid, reason, day, credited_count) VALUES (?1, ?2, ?3, 1)"
                 " ON CONFLICT(uid, reason, day) DO UPDATE SET credited_count = earn_days.credited_count + 1 WHERE earn_days.credited_count < ?4")
        .Bind(1, earn.uid)
        .Bind(2, earn.reason)
        .Bind(3, earn.day)
        .Bind(4, dailyCap)
        .Run();
    // With a cap of 3, the first three calls leave the count at 1, 2 and 3; on the fourth, 3 < 3
    // fails, no row changes and the answer is false.
    return _store.Changes() == 1;
}

void Earns::MarkCredited(const Earn& earn)
{
    _store.Prepare("UPDATE earns SET credited = ?1 WHERE uid = ?2 AND nonce = ?3").Bind(1, earn.amount).Bind(2, earn.uid).Bind(3, earn.nonce).Run();
}

} // namespace Server
