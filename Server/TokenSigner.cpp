/*
 * Issues and checks tokens of the form payload.signature, where the payload is the base64url text
 * of the claims. Verify recomputes the signature with the same secret, so it needs no stored
 * state, and it reads the claims only after the signature matches.
 */
#include "Server/TokenSigner.h"

#include "Server/Crypto.h"

#include <charconv>

namespace Server {

namespace {

// Claims "u1", "s1" and 1700 become "u1|s1|1700" before encoding. Verify splits at the first two
// separators, so neither id may contain one.
constexpr char Separator = '|';

} // namespace

TokenSigner::TokenSigner(std::string secret) : _secret(std::move(secret)) {}

std::string TokenSigner::Issue(const Claims& claims) const
{
    const std::string payload = Crypto::Base64UrlEncode(claims.uid + Separator + claims.sessionId + Separator + std::to_string(claims.expiresAt));
    return payload + "." + Sign(payload);
}

std::optional<TokenSigner::Claims> TokenSigner::Verify(const std::string& token, std::int64_t now) const
{
    // The base64url alphabet has no dot, so the first one ends the payload.
    const std::size_t dot = token.find('.');
    if (dot == std::string::npos) {
        return std::nullopt;
    }
    const std::string payload = token.substr(0, dot);
    if (!Crypto::EqualInConstantTime(Sign(payload), token.substr(dot + 1))) {
        return std::nullopt;
    }
    const std::string text = Crypto::Base64UrlDecode(payload);
    const std::size_t first = text.find(Separator);
    // Passes npos on as it is; first + 1 would wrap to 0 and restart the search.
    const std::size_t second = first == std::string::npos ? first : text.find(Separator, first + 1);
    if (second == std::string::npos) {
        return std::nullopt;
    }
    Claims claims{text.substr(0, first), text.substr(first + 1, second - first - 1), 0};
    const char* end = text.data() + text.size();
    // The expiry must fill the rest of the text, and a token whose expiry equals now has already
    // expired.
    if (std::from_chars(text.data() + second + 1, end, claims.expiresAt).ptr != end || claims.expiresAt <= now) {
        return std::nullopt;
    }
    return claims;
}

std::string TokenSigner::Sign(const std::string& payload) const { return Crypto::Base64UrlEncode(Crypto::HmacSha256(_secret, payload)); }

} // namespace Server
