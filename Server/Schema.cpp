#include "Server/Schema.h"

#include "Server/Database.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Server {

namespace {

// Step N brings the store from version N to N + 1. Never edit a step that has shipped; add one.
constexpr std::array Steps = {
    R"sql(
CREATE TABLE accounts (
    uid TEXT PRIMARY KEY,
    created_at INTEGER NOT NULL,
    anonymous INTEGER NOT NULL DEFAULT 1,
    email TEXT NOT NULL DEFAULT '',
    display_name TEXT NOT NULL DEFAULT '',
    verified_phone TEXT NOT NULL DEFAULT '',
    balance INTEGER NOT NULL DEFAULT 0 CHECK (balance >= 0),
    lifetime_earned INTEGER NOT NULL DEFAULT 0,
    lifetime_redeemed INTEGER NOT NULL DEFAULT 0,
    last_redeemed_at INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE sessions (
    sid TEXT PRIMARY KEY,
    uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    refresh_hash TEXT NOT NULL UNIQUE,
    created_at INTEGER NOT NULL,
    revoked INTEGER NOT NULL DEFAULT 0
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
    amount INTEGER NOT NULL,
    credited INTEGER NOT NULL,
    day INTEGER NOT NULL,
    created_at INTEGER NOT NULL,
    PRIMARY KEY (uid, nonce)
);
CREATE INDEX earns_by_day ON earns(uid, reason, day);
CREATE TABLE orders (
    order_id TEXT PRIMARY KEY,
    uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    product_id TEXT NOT NULL,
    tokens INTEGER NOT NULL,
    delivery_email TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE scores (
    board TEXT NOT NULL,
    uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    score INTEGER NOT NULL,
    achieved_at INTEGER NOT NULL,
    PRIMARY KEY (board, uid)
);
CREATE INDEX scores_by_rank ON scores(board, score DESC, achieved_at, uid);
CREATE TABLE referrals (
    invitee TEXT PRIMARY KEY REFERENCES accounts(uid) ON DELETE CASCADE,
    referrer TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX referrals_by_referrer ON referrals(referrer);
)sql",
    R"sql(
CREATE TABLE platform_identities (
    subject TEXT PRIMARY KEY,
    uid TEXT NOT NULL UNIQUE REFERENCES accounts(uid) ON DELETE CASCADE,
    linked_at INTEGER NOT NULL
);
CREATE TABLE phone_verifications (
    verification_id TEXT PRIMARY KEY,
    phone TEXT NOT NULL,
    code_hash TEXT NOT NULL,
    expires_at INTEGER NOT NULL,
    failed_attempts INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX accounts_by_verified_phone ON accounts(verified_phone) WHERE verified_phone <> '';
)sql",
    // The day's credited earns per reason, kept as a count so the cap check costs one lookup.
    R"sql(
CREATE TABLE earn_days (
    uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    reason TEXT NOT NULL,
    day INTEGER NOT NULL,
    credited_count INTEGER NOT NULL,
    PRIMARY KEY (uid, reason, day)
) WITHOUT ROWID;
INSERT INTO earn_days (uid, reason, day, credited_count)
    SELECT uid, reason, day, COUNT(*) FROM earns WHERE credited > 0 GROUP BY uid, reason, day;
DROP INDEX earns_by_day;
)sql",
    // Refresh tokens expire when left unused; nonces are keyed in one spelling (lower case, no
    // hyphens), and an older earn spelt another way keeps its row where its twin already exists.
    R"sql(
ALTER TABLE sessions ADD COLUMN last_used_at INTEGER NOT NULL DEFAULT 0;
UPDATE sessions SET last_used_at = created_at;
UPDATE OR IGNORE earns SET nonce = lower(replace(nonce, '-', ''));
)sql",
    // Limits on what one phone number or caller may do in a window; codes swept by expiry; a
    // referral pays once its invitee has earned by play, its inviter a bounded number a day
    // (referrals made before were paid at once).
    R"sql(
CREATE TABLE rate_uses (
    name TEXT NOT NULL,
    key TEXT NOT NULL,
    at INTEGER NOT NULL
);
CREATE INDEX rate_uses_by_key ON rate_uses(name, key, at);
CREATE INDEX rate_uses_by_time ON rate_uses(at);
CREATE INDEX phone_verifications_by_expiry ON phone_verifications(expires_at);
ALTER TABLE accounts ADD COLUMN played_at INTEGER NOT NULL DEFAULT 0;
UPDATE accounts SET played_at = COALESCE(
    (SELECT MIN(created_at) FROM earns WHERE earns.uid = accounts.uid AND credited > 0 AND reason IN ('session_5min', 'mission', 'level_up', 'daily_quest')), 0);
ALTER TABLE referrals ADD COLUMN paid_at INTEGER NOT NULL DEFAULT 0;
ALTER TABLE referrals ADD COLUMN inviter_paid_day INTEGER NOT NULL DEFAULT -1;
UPDATE referrals SET paid_at = created_at, inviter_paid_day = created_at / 86400000;
CREATE INDEX referrals_by_inviter_day ON referrals(referrer, inviter_paid_day);
)sql",
    // Deleting an account deletes its orders and scores by account: without these that scans them all.
    R"sql(
CREATE INDEX orders_by_uid ON orders(uid);
CREATE INDEX scores_by_uid ON scores(uid);
)sql",
    // The referrals an inviter was paid for by UTC day, so the daily cap is one conditional write;
    // a row per limited key, which each use takes first, so uses of one key are counted in turn.
    R"sql(
CREATE TABLE inviter_days (
    uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    day INTEGER NOT NULL,
    paid_count INTEGER NOT NULL,
    PRIMARY KEY (uid, day)
) WITHOUT ROWID;
INSERT INTO inviter_days (uid, day, paid_count)
    SELECT referrer, inviter_paid_day, COUNT(*) FROM referrals
    WHERE inviter_paid_day >= 0 AND referrer IN (SELECT uid FROM accounts) GROUP BY referrer, inviter_paid_day;
CREATE TABLE rate_keys (
    name TEXT NOT NULL,
    key TEXT NOT NULL,
    PRIMARY KEY (name, key)
) WITHOUT ROWID;
)sql",
};

} // namespace

int Schema::LatestVersion() { return static_cast<int>(Steps.size()); }

void Schema::Migrate(Database& database)
{
    const int found = database.SchemaVersion();
    if (found > LatestVersion()) {
        throw std::runtime_error("the database was written by a newer server (schema " + std::to_string(found) + ")");
    }
    for (int version = found; version < LatestVersion(); ++version) {
        database.Transact([&] {
            database.Execute(Steps[static_cast<std::size_t>(version)]);
            database.Execute("PRAGMA user_version = " + std::to_string(version + 1));
        });
    }
}

} // namespace Server
