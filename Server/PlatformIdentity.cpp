/*
 * Issues and checks ID tokens made of two Base64Url parts joined by a dot: the JSON claims and an
 * HMAC over them. Nothing is stored, so Verify recomputes the signature and relies on the expiry
 * inside the token. The claims are parsed only once the signature matches.
 */
#include "Server/PlatformIdentity.h"

#include "Server/ApiError.h"
#include "Server/Crypto.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Server {

namespace {

// Counts the leading "p" too, so 20 digits of the hash follow it.
constexpr std::size_t SubjectHexLength = 21;

std::string Lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Wants exactly one '@' with text on both sides and no spaces or control characters: "a@b" passes,
// "@b" and "a@b@c" do not.
bool LooksLikeEmail(const std::string& email)
{
    const std::size_t at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() && email.find('@', at + 1) == std::string::npos
        && std::none_of(email.begin(), email.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

ApiError Refused() { return ApiError::Unauthenticated("the platform ID token is not valid or has expired"); }

} // namespace

PlatformIdentity::PlatformIdentity(const std::string& serverSecret) : _key(Crypto::HmacSha256(serverSecret, "platform-identity")) {}

std::string PlatformIdentity::IssueIdToken(const std::string& clientId, const std::string& email, const std::string& displayName, std::int64_t nowMs) const
{
    if (!LooksLikeEmail(email) || email.size() > MaxTextLength) {
        throw ApiError::InvalidArgument("\"email\" must be an e-mail address");
    }
    if (clientId.empty() || clientId.size() > MaxTextLength || displayName.size() > MaxTextLength) {
        throw ApiError::InvalidArgument("\"clientId\" and \"displayName\" must be texts of at most 254 characters");
    }
    // Lowered before hashing, so "A@B" and "a@b" get the same subject.
    const std::string address = Lowercase(email);
    const nlohmann::json claims{{"sub", "p" + Crypto::Sha256Hex(address).substr(0, SubjectHexLength - 1)},
        {"email", address},
        {"name", displayName},
        {"aud", clientId},
        {"exp", nowMs / 1000 + TokenLifetimeSeconds}};
    const std::string payload = Crypto::Base64UrlEncode(claims.dump());
    return payload + "." + Sign(payload);
}

PlatformIdentity::Claims PlatformIdentity::Verify(const std::string& idToken, const std::string& clientId, std::int64_t nowMs) const
{
    // Base64Url text holds no dot, so the first one ends the payload.
    const std::size_t dot = idToken.find('.');
    if (dot == std::string::npos || !Crypto::EqualInConstantTime(Sign(idToken.substr(0, dot)), idToken.substr(dot + 1))) {
        throw Refused();
    }
    // With exceptions off, bad JSON gives a discarded value that fails the object test below.
    const nlohmann::json claims = nlohmann::json::parse(Crypto::Base64UrlDecode(idToken.substr(0, dot)), nullptr, false);
    // The object test comes first because value() throws on anything else.
    if (!claims.is_object() || !claims.value("sub", nlohmann::json()).is_string() || !claims.value("exp", nlohmann::json()).is_number_integer()) {
        throw Refused();
    }
    Claims verified{claims["sub"], claims.value("email", ""), claims.value("name", ""), claims.value("aud", ""), claims["exp"]};
    // Expiry is in seconds. A token issued at 1000000 ms carries 4600 and is refused from 4600000
    // ms on.
    if (verified.audience != clientId || verified.expiresAt <= nowMs / 1000) {
        throw Refused();
    }
    return verified;
}

// Signs the encoded text, so Verify checks the very characters it received without rebuilding the
// JSON.
std::string PlatformIdentity::Sign(const std::string& payload) const { return Crypto::Base64UrlEncode(Crypto::HmacSha256(_key, payload)); }

} // namespace Server
