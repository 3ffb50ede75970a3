/*
 * Keeps a sliding-window limit as one row per use. Take checks and then records in the caller's
 * transaction, where the key row locked by Exhausted keeps another use from slipping in between.
 */
#include "Server/RateLimits.h"

#include "Server/ApiError.h"
#include "Server/Store.h"

namespace Server {

void RateLimits::Take(const Limit& limit, const std::string& key, std::int64_t nowMs)
{
    if (Exhausted(limit, key, nowMs)) {
        throw ApiError(ApiError::Status::ResourceExhausted, std::string(limit.refusal));
    }
    Record(limit, key, nowMs);
}

bool RateLimits::Exhausted(const Limit& limit, const std::string& key, std::int64_t nowMs)
{
    // The update changes nothing but locks the existing row, which DO NOTHING would not. Even a
    // mere check therefore writes and needs a read-write transaction.
    _store.Prepare("INSERT INTO rate_keys (name, key) VALUES (?1, ?2) ON CONFLICT(name, key) DO UPDATE SET name = excluded.name")
        .Bind(1, limit.name)
        .Bind(2, key)
        .Run();
    // With windowMs 60000 and nowMs 100000, a use at 40000 no longer counts and one at 40001 does.
    const std::int64_t used = *_store.Prepare("SELECT COUNT(*) FROM rate_uses WHERE name = ? AND key = ? AND at > ?")
                                   .Bind(1, limit.name)
                                   .Bind(2, key)
                                   .Bind(3, nowMs - limit.windowMs)
                                   .ScalarInt();
    return used >= limit.count;
}

void RateLimits::Record(const Limit& limit, const std::string& key, std::int64_t nowMs)
{
    _store.Prepare("INSERT INTO rate_uses (name, key, at) VALUES (?, ?, ?)").Bind(1, limit.name).Bind(2, key).Bind(3, nowMs).Run();
}

void RateLimits::Sweep(std::int64_t nowMs)
{
    _store.Prepare("DELETE FROM rate_uses WHERE at <= ?").Bind(1, nowMs - LongestWindowMs).Run();
    // Runs second, so keys whose last use was just deleted go too.
    _store.Prepare("DELETE FROM rate_keys WHERE NOT EXISTS (SELECT 1 FROM rate_uses u WHERE u.name = rate_keys.name AND u.key = rate_keys.key)").Run();
}

} // namespace Server
