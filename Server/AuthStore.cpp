#include "Server/AuthStore.h"

#include "Server/ApiError.h"
#include "Server/Crypto.h"
#include "Server/Database.h"

namespace Server {

namespace {

constexpr std::size_t UidLength = 28;
constexpr std::size_t SessionIdLength = 24;
constexpr std::size_t RefreshTokenLength = 48;

} // namespace

AuthStore::AuthStore(Database& database, TokenSigner signer, int idTokenLifetimeSeconds)
    : _database(database), _signer(std::move(signer)), _idTokenLifetimeSeconds(idTokenLifetimeSeconds)
{
}

AuthStore::Session AuthStore::CreateAnonymousAccount(std::int64_t nowMs)
{
    const std::string uid = Crypto::RandomId(UidLength);
    _database.Prepare("INSERT INTO accounts (uid, created_at, anonymous) VALUES (?, ?, 1)").Bind(1, uid).Bind(2, nowMs).Run();
    return OpenSession(uid, nowMs);
}

AuthStore::Session AuthStore::OpenSession(const std::string& uid, std::int64_t nowMs)
{
    const std::string sessionId = Crypto::RandomId(SessionIdLength);
    std::string refreshToken = Crypto::RandomId(RefreshTokenLength);
    _database.Prepare("INSERT INTO sessions (sid, uid, refresh_hash, created_at) VALUES (?, ?, ?, ?)")
        .Bind(1, sessionId)
        .Bind(2, uid)
        .Bind(3, Crypto::Sha256Hex(refreshToken))
        .Bind(4, nowMs)
        .Run();
    return IssueIdToken(uid, sessionId, std::move(refreshToken), nowMs);
}

AuthStore::Session AuthStore::Refresh(const std::string& refreshToken, std::int64_t nowMs)
{
    Statement& session = _database.Prepare("SELECT sid, uid FROM sessions WHERE refresh_hash = ? AND revoked = 0");
    session.Bind(1, Crypto::Sha256Hex(refreshToken));
    if (refreshToken.empty() || !session.Step()) {
        throw ApiError::Unauthenticated("the refresh token is not valid; sign in again");
    }
    return IssueIdToken(session.Text(1), session.Text(0), refreshToken, nowMs);
}

TokenSigner::Claims AuthStore::Authenticate(const std::string& idToken, std::int64_t nowMs)
{
    const std::optional<TokenSigner::Claims> claims = _signer.Verify(idToken, nowMs / 1000);
    if (!claims) {
        throw ApiError::Unauthenticated("the id token is missing, expired or not valid");
    }
    const std::optional<std::int64_t> live = _database.Prepare("SELECT 1 FROM sessions WHERE sid = ? AND uid = ? AND revoked = 0")
                                                 .Bind(1, claims->sessionId)
                                                 .Bind(2, claims->uid)
                                                 .ScalarInt();
    if (!live) {
        throw ApiError::Unauthenticated("the session has ended; sign in again");
    }
    return *claims;
}

void AuthStore::RevokeSession(const std::string& sessionId)
{
    _database.Prepare("UPDATE sessions SET revoked = 1 WHERE sid = ?").Bind(1, sessionId).Run();
}

void AuthStore::DeleteAccount(const std::string& uid)
{
    _database.Prepare("DELETE FROM referrals WHERE referrer = ?").Bind(1, uid).Run();
    _database.Prepare("DELETE FROM accounts WHERE uid = ?").Bind(1, uid).Run();
}

AuthStore::Session AuthStore::IssueIdToken(const std::string& uid, const std::string& sessionId, std::string refreshToken, std::int64_t nowMs) const
{
    const std::int64_t expiresAt = nowMs / 1000 + _idTokenLifetimeSeconds;
    return {uid, _signer.Issue({uid, sessionId, expiresAt}), std::move(refreshToken), _idTokenLifetimeSeconds};
}

} // namespace Server
