#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Server {

// Id tokens: the account, its session and the expiry time, signed with the server secret
// (HMAC-SHA256). A token proves who calls until it expires; the session check is the store's.
class TokenSigner {
public:
    struct Claims {
        std::string uid;
        std::string sessionId;
        std::int64_t expiresAt = 0; // Unix seconds
    };

    explicit TokenSigner(std::string secret);

    std::string Issue(const Claims& claims) const;
    // The claims of a token this server signed that has not expired at `now`; none otherwise.
    std::optional<Claims> Verify(const std::string& token, std::int64_t now) const;

private:
    std::string Sign(const std::string& payload) const;

    std::string _secret;
};

} // namespace Server
