#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Server {

// The platform's identity provider, standing in on the game server: it issues the ID token that the
// sign-in plugin hands the game for the account the player chose, and checks such a token when the
// game signs in or links with it. The subject is stable per account e-mail; a token names the web
// client id it was issued for and expires after an hour.
class PlatformIdentity {
public:
    struct Claims {
        std::string subject;
        std::string email;
        std::string displayName;
        std::string audience;
        std::int64_t expiresAt = 0; // Unix seconds
    };

    static constexpr std::int64_t TokenLifetimeSeconds = 3600;
    static constexpr std::size_t MaxTextLength = 254;

    // The key is derived from the server secret, so these tokens never pass as session tokens.
    explicit PlatformIdentity(const std::string& serverSecret);

    // INVALID_ARGUMENT for an e-mail that is not one, or texts over MaxTextLength.
    std::string IssueIdToken(const std::string& clientId, const std::string& email, const std::string& displayName, std::int64_t nowMs) const;
    // The claims of a token issued here for the client id, not expired; UNAUTHENTICATED otherwise.
    Claims Verify(const std::string& idToken, const std::string& clientId, std::int64_t nowMs) const;

private:
    std::string Sign(const std::string& payload) const;

    std::string _key;
};

} // namespace Server
