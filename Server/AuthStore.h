#pragma once

#include "Server/TokenSigner.h"

#include <cstdint>
#include <string>

namespace Server {

class Database;

// Accounts and their sessions. A session pairs a random refresh token (stored only as its hash)
// with the id tokens issued for it; revoking the session refuses both. Every operation runs
// inside the caller's transaction.
class AuthStore {
public:
    struct Session {
        std::string uid;
        std::string idToken;
        std::string refreshToken;
        std::int64_t expiresIn = 0; // seconds
    };

    AuthStore(Database& database, TokenSigner signer, int idTokenLifetimeSeconds);

    Session CreateAnonymousAccount(std::int64_t nowMs);
    // A new session for an existing account (sign-in by another route ends here too).
    Session OpenSession(const std::string& uid, std::int64_t nowMs);
    // A fresh id token for a live session; UNAUTHENTICATED for an unknown or revoked one.
    Session Refresh(const std::string& refreshToken, std::int64_t nowMs);
    // The caller of a bearer id token: signed here, not expired, its session live.
    TokenSigner::Claims Authenticate(const std::string& idToken, std::int64_t nowMs);
    void RevokeSession(const std::string& sessionId);
    // The account and everything of it; its sessions go with it.
    void DeleteAccount(const std::string& uid);

private:
    Session IssueIdToken(const std::string& uid, const std::string& sessionId, std::string refreshToken, std::int64_t nowMs) const;

    Database& _database;
    TokenSigner _signer;
    int _idTokenLifetimeSeconds;
};

} // namespace Server
