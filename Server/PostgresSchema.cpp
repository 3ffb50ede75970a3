#include "Server/PostgresSchema.h"

#include "Server/PostgresConnection.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Server {

namespace {

// Step N brings the store from version N to N + 1. Never edit a step that has shipped; add one.
// Integers are BIGINT throughout; text keys that ranks are ordered by compare byte by byte, as
// SQLite's do, whatever the database's locale.
constexpr std::array Steps = {
    R"sql(
CREATE TABLE accounts (
    uid TEXT PRIMARY KEY,
    created_at BIGINT NOT NULL,
    anonymous BIGINT NOT NULL DEFAULT 1,
    email TEXT NOT NULL DEFAULT '',
    display_name TEXT NOT NULL DEFAULT '',
    verified_phone TEXT NOT NULL DEFAULT '',
    balance BIGINT NOT NULL DEFAULT 0 CHECK (balance >= 0),
    lifetime_earned BIGINT NOT NULL DEFAULT 0,
    lifetime_redeemed BIGINT NOT NULL DEFAULT 0,
    last_redeemed_at BIGINT NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX accounts_by_verified_phone ON accounts(verified_phone) WHERE verified_phone <> '';
CREATE TABLE sessions (
    sid TEXT PRIMARY KEY,
    uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    refresh_hash TEXT NOT NULL UNIQUE,
    created_at BIGINT NOT NULL,
    revoked BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX sessions_by_uid ON sessions(uid);
CREATE TABLE user_documents (
    uid TEXT PRIMARY KEY REFERENCES accounts(uid) ON DELETE CASCADE,
    fields TEXT NOT NULL
);
CREATE TABLE earns (
    uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    nonce TEXT NOT NULL,
    reason TEXT NOT NULL,
    amount BIGINT NOT NULL,
    credited BIGINT NOT NULL,
    day BIGINT NOT NULL,
    created_at BIGINT NOT NULL,
    PRIMARY KEY (uid, nonce)
);
CREATE TABLE earn_days (
    uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    reason TEXT NOT NULL,
    day BIGINT NOT NULL,
    credited_count BIGINT NOT NULL,
    PRIMARY KEY (uid, reason, day)
);
CREATE TABLE orders (
    order_id TEXT PRIMARY KEY,
    uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    product_id TEXT NOT NULL,
    tokens BIGINT NOT NULL,
    delivery_email TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE INDEX orders_by_uid ON orders(uid);
CREATE TABLE scores (
    board TEXT COLLATE "C" NOT NULL,
    uid TEXT COLLATE "C" NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    score BIGINT NOT NULL,
    achieved_at BIGINT NOT NULL,
    PRIMARY KEY (board, uid)
);
CREATE INDEX scores_by_rank ON scores(board, score DESC, achieved_at, uid);
CREATE INDEX scores_by_uid ON scores(uid);
CREATE TABLE referrals (
    invitee TEXT PRIMARY KEY REFERENCES accounts(uid) ON DELETE CASCADE,
    referrer TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE INDEX referrals_by_referrer ON referrals(referrer);
CREATE TABLE platform_identities (
    subject TEXT PRIMARY KEY,
    uid TEXT NOT NULL UNIQUE REFERENCES accounts(uid) ON DELETE CASCADE,
    linked_at BIGINT NOT NULL
);
CREATE TABLE phone_verifications (
    verification_id TEXT PRIMARY KEY,
    phone TEXT NOT NULL,
    code_hash TEXT NOT NULL,
    expires_at BIGINT NOT NULL,
    failed_attempts BIGINT NOT NULL DEFAULT 0
);
)sql",
    // Refresh tokens expire when left unused; nonces keyed in one spelling (lower case, no hyphens),
    // an older earn spelt another way keeping its row where its twin already exists; limits per
    // phone number and caller in a window; codes swept by expiry; a referral paid once its invitee
    // has earned by play, its inviter a bounded number a day (referrals made before were paid at once).
    R"sql(
ALTER TABLE sessions ADD COLUMN last_used_at BIGINT NOT NULL DEFAULT 0;
UPDATE sessions SET last_used_at = created_at;
UPDATE earns e SET nonce = lower(replace(e.nonce, '-', ''))
    WHERE e.nonce <> lower(replace(e.nonce, '-', ''))
    AND NOT EXISTS (SELECT 1 FROM earns twin WHERE twin.uid = e.uid AND twin.ctid <> e.ctid
        AND lower(replace(twin.nonce, '-', '')) = lower(replace(e.nonce, '-', ''))
        AND (twin.nonce = lower(replace(twin.nonce, '-', '')) OR twin.ctid < e.ctid));
CREATE TABLE rate_uses (
    name TEXT NOT NULL,
    key TEXT NOT NULL,
    at BIGINT NOT NULL
);
CREATE INDEX rate_uses_by_key ON rate_uses(name, key, at);
CREATE INDEX rate_uses_by_time ON rate_uses(at);
CREATE INDEX phone_verifications_by_expiry ON phone_verifications(expires_at);
ALTER TABLE accounts ADD COLUMN played_at BIGINT NOT NULL DEFAULT 0;
UPDATE accounts SET played_at = COALESCE(
    (SELECT MIN(created_at) FROM earns WHERE earns.uid = accounts.uid AND credited > 0 AND reason IN ('session_5min', 'mission', 'level_up', 'daily_quest')), 0);
ALTER TABLE referrals ADD COLUMN paid_at BIGINT NOT NULL DEFAULT 0;
ALTER TABLE referrals ADD COLUMN inviter_paid_day BIGINT NOT NULL DEFAULT -1;
UPDATE referrals SET paid_at = created_at, inviter_paid_day = created_at / 86400000;
CREATE INDEX referrals_by_inviter_day ON referrals(referrer, inviter_paid_day);
)sql",
    // The referrals an inviter was paid for by UTC day, so the daily cap is one conditional write;
    // a row per limited key, which each use takes first, so uses of one key are counted in turn.
    R"sql(
CREATE TABLE inviter_days (
    uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    day BIGINT NOT NULL,
    paid_count BIGINT NOT NULL,
    PRIMARY KEY (uid, day)
);
INSERT INTO inviter_days (uid, day, paid_count)
    SELECT referrer, inviter_paid_day, COUNT(*) FROM referrals
    WHERE inviter_paid_day >= 0 AND referrer IN (SELECT uid FROM accounts) GROUP BY referrer, inviter_paid_day;
CREATE TABLE rate_keys (
    name TEXT NOT NULL,
    key TEXT NOT NULL,
    PRIMARY KEY (name, key)
);
)sql",
};

// Any fixed number: the key of the session lock that lets one server at a time migrate.
constexpr std::int64_t MigrationLockKey = 0x6b656c7661726f; // "kelvaro"

// Held on the connection's session, outside any transaction: each step's transaction then starts
// after the previous holder's last commit and sees the version it left.
class MigrationLock {
public:
    explicit MigrationLock(PostgresConnection& connection) : _connection(connection)
    {
        _connection.Run("SELECT pg_advisory_lock($1)", {MigrationLockKey});
    }
    // A connection lost meanwhile has released the lock with its session.
    ~MigrationLock()
    {
        try {
            _connection.Run("SELECT pg_advisory_unlock($1)", {MigrationLockKey});
        } catch (const std::exception&) {
        }
    }
    MigrationLock(const MigrationLock&) = delete;
    MigrationLock& operator=(const MigrationLock&) = delete;

private:
    PostgresConnection& _connection;
};

} // namespace

int PostgresSchema::LatestVersion() { return static_cast<int>(Steps.size()); }

int PostgresSchema::Version(PostgresConnection& connection)
{
    const bool exists = connection.Run("SELECT 1 FROM pg_tables WHERE schemaname = current_schema() AND tablename = 'schema_version'").Rows() > 0;
    if (!exists) {
        return 0;
    }
    return static_cast<int>(connection.Run("SELECT version FROM schema_version").ScalarInt().value_or(0));
}

void PostgresSchema::Migrate(PostgresConnection& connection)
{
    const MigrationLock lock(connection);
    const int found = Version(connection);
    if (found > LatestVersion()) {
        throw std::runtime_error("the database was written by a newer server (schema " + std::to_string(found) + ")");
    }
    for (int version = found; version < LatestVersion(); ++version) {
        connection.Transact([&] {
            if (version == 0) {
                connection.Execute("CREATE TABLE schema_version (version BIGINT NOT NULL); INSERT INTO schema_version VALUES (0)");
            }
            connection.Execute(Steps[static_cast<std::size_t>(version)]);
            connection.Run("UPDATE schema_version SET version = $1", {static_cast<std::int64_t>(version + 1)});
        });
    }
}

} // namespace Server
