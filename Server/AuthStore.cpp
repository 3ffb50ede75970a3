/*
 * Keeps accounts, their sign-in sessions and their linked platform or phone identities in the
 * database. Each successful sign-in, link or refresh ends in IssueIdToken, which signs a
 * short-lived ID token naming the account and the session. Sign-ins and links reach it through
 * OpenSession, which stores a new session row, while Refresh reuses the existing row. Times arrive
 * as nowMs in milliseconds, and the token signer works in seconds.
 */
#include "Server/AuthStore.h"

#include "Server/ApiError.h"
#include "Server/Crypto.h"
#include "Server/Store.h"

namespace Server {

namespace {

constexpr std::size_t UidLength = 28;
constexpr std::size_t SessionIdLength = 24;
constexpr std::size_t RefreshTokenLength = 48;
// A refresh token left unused this long no longer signs in: a copy lifted from an old device or
// backup stops working, while a game in play refreshes every hour.
constexpr std::int64_t RefreshIdleMilliseconds = 90LL * 86'400'000;

} // namespace

AuthStore::AuthStore(Store& database, TokenSigner signer, int idTokenLifetimeSeconds)
    : _database(database), _signer(std::move(signer)), _idTokenLifetimeSeconds(idTokenLifetimeSeconds)
{
}

AuthStore::Session AuthStore::CreateAnonymousAccount(std::int64_t nowMs) { return OpenSession(CreateAccount(nowMs, true), nowMs); }

std::string AuthStore::CreateAccount(std::int64_t nowMs, bool anonymous)
{
    // The account id is random and carries no meaning; HoldAccount later uses that form to reject
    // text that cannot be an id.
    const std::string uid = Crypto::RandomId(UidLength);
    _database.Prepare("INSERT INTO accounts (uid, created_at, anonymous) VALUES (?, ?, ?)").Bind(1, uid).Bind(2, nowMs).Bind(3, anonymous ? 1 : 0).Run();
    return uid;
}

AuthStore::Session AuthStore::OpenSession(const std::string& uid, std::int64_t nowMs)
{
    const std::string sessionId = Crypto::RandomId(SessionIdLength);
    std::string refreshToken = Crypto::RandomId(RefreshTokenLength);
    // Only the hash of the refresh token is stored, so the plain token exists just in the returned
    // Session and cannot be read back later. Parameter ?4 fills both created_at and last_used_at,
    // which starts the idle period now.
    _database.Prepare("INSERT INTO sessions (sid, uid, refresh_hash, created_at, last_used_at) VALUES (?1, ?2, ?3, ?4, ?4)")
        .Bind(1, sessionId)
        .Bind(2, uid)
        .Bind(3, Crypto::Sha256Hex(refreshToken))
        .Bind(4, nowMs)
        .Run();
    return IssueIdToken(uid, sessionId, std::move(refreshToken), nowMs);
}

AuthStore::Session AuthStore::Refresh(const std::string& refreshToken, std::int64_t nowMs)
{
    // One statement checks the session and renews its idle period, so a revocation cannot slip in
    // between. The cutoff is nowMs minus 7,776,000,000 ms; a session last used exactly 90 days ago
    // is already refused.
    SqlStatement& session = _database.Prepare(
        "UPDATE sessions SET last_used_at = ?2 WHERE refresh_hash = ?1 AND revoked = 0 AND last_used_at > ?3 RETURNING sid, uid");
    session.Bind(1, Crypto::Sha256Hex(refreshToken)).Bind(2, nowMs).Bind(3, nowMs - RefreshIdleMilliseconds);
    // The empty check comes first and short-circuits, so the update is not even stepped for an
    // empty token.
    if (refreshToken.empty() || !session.Step()) {
        throw ApiError::Unauthenticated("the refresh token is not valid; sign in again");
    }
    const std::string sessionId = session.Text(0);
    const std::string uid = session.Text(1);
    session.Run();
    // The same refresh token is handed back: refreshing extends the session and does not rotate
    // its token.
    return IssueIdToken(uid, sessionId, refreshToken, nowMs);
}

TokenSigner::Claims AuthStore::VerifyIdToken(const std::string& idToken, std::int64_t nowMs) const
{
    // No session row is read here, so a revoked session is not noticed; callers that need that
    // must also use RequireLiveSession.
    const std::optional<TokenSigner::Claims> claims = _signer.Verify(idToken, nowMs / 1000);
    if (!claims) {
        throw ApiError::Unauthenticated("the id token is missing, expired or not valid");
    }
    return *claims;
}

void AuthStore::RequireLiveSession(const TokenSigner::Claims& claims)
{
    // The session must belong to the account in the claims as well as be unrevoked; a sid alone is
    // not enough.
    const std::optional<std::int64_t> live = _database.Prepare("SELECT 1 FROM sessions WHERE sid = ? AND uid = ? AND revoked = 0")
                                                 .Bind(1, claims.sessionId)
                                                 .Bind(2, claims.uid)
                                                 .ScalarInt();
    if (!live) {
        throw ApiError::Unauthenticated("the session has ended; sign in again");
    }
}

void AuthStore::RevokeSession(const std::string& sessionId)
{
    // The row stays and is only marked; Refresh and RequireLiveSession both filter on that mark.
    // An unknown id changes nothing.
    _database.Prepare("UPDATE sessions SET revoked = 1 WHERE sid = ?").Bind(1, sessionId).Run();
}

void AuthStore::DeleteAccount(const std::string& uid)
{
    // The account goes first: a referral to it made at the same time holds the account's row until
    // it commits, so it is either in place before the referrals are cleared below or refused.
    _database.Prepare("DELETE FROM accounts WHERE uid = ?").Bind(1, uid).Run();
    // The invitees keep the mark that they redeemed a referral, with no inviter left in it.
    _database.Prepare("UPDATE referrals SET referrer = '' WHERE referrer = ?").Bind(1, uid).Run();
}

bool AuthStore::HoldAccount(const std::string& uid)
{
    // Text no account id could be (a NUL, bytes that are not UTF-8) names none; PostgreSQL would
    // refuse it as a parameter rather than find nothing.
    if (!Crypto::CouldBeRandomId(uid)) {
        return false;
    }
    // Assigning the column to itself changes no data but makes the database lock the row as for a
    // real update. The lock lasts until the transaction ends, so the caller needs an open one for
    // the hold to mean anything. The change count then tells whether the account exists.
    _database.Prepare("UPDATE accounts SET played_at = played_at WHERE uid = ?").Bind(1, uid).Run();
    return _database.Changes() == 1;
}

std::string AuthStore::DisplayName(const std::string& uid)
{
    // An unknown account and an account without a name both give an empty string.
    return AccountWith("SELECT display_name FROM accounts WHERE uid = ?", uid).value_or(std::string());
}

std::string AuthStore::VerifiedPhone(const std::string& uid)
{
    return AccountWith("SELECT verified_phone FROM accounts WHERE uid = ?", uid).value_or(std::string());
}

AuthStore::Session AuthStore::SignInWithPlatform(const PlatformIdentity::Claims& identity, std::int64_t nowMs)
{
    // A known subject only gets a new session; its stored email and name are not touched on this
    // path.
    if (const std::optional<std::string> uid = AccountWith("SELECT uid FROM platform_identities WHERE subject = ?", identity.subject)) {
        return OpenSession(*uid, nowMs);
    }
    const std::string uid = CreateAccount(nowMs, false);
    // The empty session id tells ReplaceSession that there is no earlier session to revoke.
    return LinkPlatform(uid, {}, identity, nowMs);
}

AuthStore::Session AuthStore::SignInWithPhone(const std::string& phone, std::int64_t nowMs)
{
    if (const std::optional<std::string> uid = AccountWith("SELECT uid FROM accounts WHERE verified_phone = ?", phone)) {
        // The phone number already identifies an account, so neither a new account nor a link is
        // made.
        return OpenSession(*uid, nowMs);
    }
    const std::string uid = CreateAccount(nowMs, false);
    return LinkPhone(uid, {}, phone, nowMs);
}

AuthStore::Session AuthStore::LinkPlatform(const std::string& uid, const std::string& sessionId, const PlatformIdentity::Claims& identity, std::int64_t nowMs)
{
    const std::optional<std::string> holder = AccountWith("SELECT uid FROM platform_identities WHERE subject = ?", identity.subject);
    // A holder equal to uid is accepted, so repeating a link is harmless: the insert is skipped,
    // but the profile is still completed and a new session opened.
    if (holder && *holder != uid) {
        throw ApiError::AlreadyExists("this credential is already associated with a different user account");
    }
    if (!holder) {
        // An account holds at most one platform identity, so a second, different subject is
        // refused rather than replacing the first.
        if (AccountWith("SELECT uid FROM platform_identities WHERE uid = ?", uid)) {
            throw ApiError::FailedPrecondition("the account is linked to another platform account");
        }
        _database.Prepare("INSERT INTO platform_identities (subject, uid, linked_at) VALUES (?, ?, ?)").Bind(1, identity.subject).Bind(2, uid).Bind(3, nowMs).Run();
    }
    // Linking ends the anonymous state. Email and name are filled in only where they are blank, so
    // values the account already has are kept.
    _database.Prepare("UPDATE accounts SET anonymous = 0, email = CASE WHEN email = '' THEN ?2 ELSE email END,"
                      " display_name = CASE WHEN display_name = '' THEN ?3 ELSE display_name END WHERE uid = ?1")
        .Bind(1, uid)
        .Bind(2, identity.email)
        .Bind(3, identity.displayName)
        .Run();
    return ReplaceSession(uid, sessionId, nowMs);
}

AuthStore::Session AuthStore::LinkPhone(const std::string& uid, const std::string& sessionId, const std::string& phone, std::int64_t nowMs)
{
    const std::optional<std::string> holder = AccountWith("SELECT uid FROM accounts WHERE verified_phone = ?", phone);
    if (holder && *holder != uid) {
        throw ApiError::AlreadyExists("this phone number is already in use by a different user account");
    }
    // Unlike a platform link, a new number replaces the one the account had before.
    _database.Prepare("UPDATE accounts SET anonymous = 0, verified_phone = ? WHERE uid = ?").Bind(1, phone).Bind(2, uid).Run();
    return ReplaceSession(uid, sessionId, nowMs);
}

std::optional<std::string> AuthStore::AccountWith(const std::string& sql, const std::string& key)
{
    // The query must take one parameter and have the wanted text as its first column; only the
    // first row is used. No row gives nullopt, while a row with empty text gives an empty string,
    // and the link checks depend on that difference.
    SqlStatement& row = _database.Prepare(sql);
    row.Bind(1, key);
    if (!row.Step()) {
        return std::nullopt;
    }
    return row.Text(0);
}

AuthStore::Session AuthStore::ReplaceSession(const std::string& uid, const std::string& sessionId, std::int64_t nowMs)
{
    // The old session is revoked before the new one opens, so after a link the client has to
    // switch to the returned tokens.
    if (!sessionId.empty()) {
        RevokeSession(sessionId);
    }
    return OpenSession(uid, nowMs);
}

AuthStore::Session AuthStore::IssueIdToken(const std::string& uid, const std::string& sessionId, std::string refreshToken, std::int64_t nowMs)
{
    // With nowMs 1,750,000,000,000 and a lifetime of 3600, the token expires at second
    // 1,750,003,600.
    const std::int64_t expiresAt = nowMs / 1000 + _idTokenLifetimeSeconds;
    Session session{uid, _signer.Issue({uid, sessionId, expiresAt}), std::move(refreshToken), _idTokenLifetimeSeconds, {}, {}, true};
    SqlStatement& profile = _database.Prepare("SELECT email, display_name, anonymous FROM accounts WHERE uid = ?");
    profile.Bind(1, uid);
    // If the account row is missing, the session keeps its blank profile and stays marked
    // anonymous; no error is raised here.
    if (profile.Step()) {
        session.email = profile.Text(0);
        session.displayName = profile.Text(1);
        session.anonymous = profile.Int(2) != 0;
    }
    return session;
}

} // namespace Server
