#pragma once

#include "Server/PlatformIdentity.h"
#include "Server/TokenSigner.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Server {

class Store;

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
        // The account's profile, so every reply tells the client who is signed in.
        std::string email;
        std::string displayName;
        bool anonymous = true;
    };

    AuthStore(Store& database, TokenSigner signer, int idTokenLifetimeSeconds);

    Session CreateAnonymousAccount(std::int64_t nowMs);
    // A new session for an existing account (sign-in by another route ends here too).
    Session OpenSession(const std::string& uid, std::int64_t nowMs);
    // A fresh id token for a live session; UNAUTHENTICATED for an unknown or revoked one.
    Session Refresh(const std::string& refreshToken, std::int64_t nowMs);
    // The claims of an id token signed here and not expired; UNAUTHENTICATED otherwise. No store access.
    TokenSigner::Claims VerifyIdToken(const std::string& idToken, std::int64_t nowMs) const;
    // UNAUTHENTICATED unless the claims' session is live (not revoked, its account not deleted).
    void RequireLiveSession(const TokenSigner::Claims& claims);
    void RevokeSession(const std::string& sessionId);

    // The account the platform identity is linked to, or a new one made for it.
    Session SignInWithPlatform(const PlatformIdentity::Claims& identity, std::int64_t nowMs);
    // The account that verified this number, or a new one made for it.
    Session SignInWithPhone(const std::string& phone, std::int64_t nowMs);
    // Links to the caller's account, which keeps its uid and stops being anonymous; the caller's
    // session is replaced by a new one. ALREADY_EXISTS when another account holds the identity
    // or number.
    Session LinkPlatform(const std::string& uid, const std::string& sessionId, const PlatformIdentity::Claims& identity, std::int64_t nowMs);
    Session LinkPhone(const std::string& uid, const std::string& sessionId, const std::string& phone, std::int64_t nowMs);
    // The account and everything of it; its sessions go with it.
    void DeleteAccount(const std::string& uid);
    // Takes the account's row until the transaction ends, so that it cannot be deleted meanwhile;
    // false when there is no such account.
    bool HoldAccount(const std::string& uid);
    // The name the account shows; empty when it has none (or no such account).
    std::string DisplayName(const std::string& uid);
    // The number the account verified by SMS code; empty when it has none.
    std::string VerifiedPhone(const std::string& uid);

private:
    Session IssueIdToken(const std::string& uid, const std::string& sessionId, std::string refreshToken, std::int64_t nowMs);
    std::string CreateAccount(std::int64_t nowMs, bool anonymous);
    std::optional<std::string> AccountWith(const std::string& sql, const std::string& key);
    Session ReplaceSession(const std::string& uid, const std::string& sessionId, std::int64_t nowMs);

    Store& _database;
    TokenSigner _signer;
    int _idTokenLifetimeSeconds;
};

} // namespace Server
