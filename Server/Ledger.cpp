/*
 * Keeps each account's token totals in its accounts row. The two writes put their conditions in
 * the UPDATE's WHERE clause and read the store's change count straight afterwards to learn whether
 * it applied.
 */
#include "Server/Ledger.h"

#include "Server/ApiError.h"
#include "Server/Store.h"

namespace Server {

Ledger::Balances Ledger::Read(const std::string& uid)
{
    SqlStatement& row = _store.Prepare("SELECT balance, lifetime_earned, lifetime_redeemed FROM accounts WHERE uid = ?");
    row.Bind(1, uid);
    if (!row.Step()) {
        throw ApiError::NotFound("the account does not exist");
    }
    return {row.Int(0), row.Int(1), row.Int(2)};
}

std::int64_t Ledger::LastRedeemedAt(const std::string& uid)
{
    // An unknown account also reads as 0.
    return _store.Prepare("SELECT last_redeemed_at FROM accounts WHERE uid = ?").Bind(1, uid).ScalarInt().value_or(0);
}

Ledger::Balances Ledger::Credit(const std::string& uid, std::int64_t amount)
{
    _store.Prepare("UPDATE accounts SET balance = balance + ?1, lifetime_earned = lifetime_earned + ?1 WHERE uid = ?2 AND balance + ?1 <= ?3")
        .Bind(1, amount)
        .Bind(2, uid)
        .Bind(3, MaxBalance)
        .Run();
    // No changed row means the sum would pass MaxBalance or the account is missing. From
    // 2147483600, 47 more still fits and 48 does not.
    if (_store.Changes() != 1) {
        throw ApiError(ApiError::Status::ResourceExhausted, "the token balance is at its limit");
    }
    return Read(uid);
}

bool Ledger::TryRedeem(const std::string& uid, std::int64_t amount, std::int64_t nowMs, std::int64_t cooldownMs)
{
    _store.Prepare("UPDATE accounts SET balance = balance - ?1, lifetime_redeemed = lifetime_redeemed + ?1, last_redeemed_at = ?3"
                     " WHERE uid = ?2 AND balance >= ?1 AND (last_redeemed_at = 0 OR last_redeemed_at + ?4 <= ?3)")
        .Bind(1, amount)
        .Bind(2, uid)
        .Bind(3, nowMs)
        .Bind(4, cooldownMs)
        .Run();
    // With a last redemption at 1000 and a cooldown of 500, the row matches from nowMs 1500 on.
    return _store.Changes() == 1;
}

} // namespace Server
