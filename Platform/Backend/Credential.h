#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Platform::Backend {

// What proves an identity to the auth service: a platform account's ID token (with an optional
// access token), or a phone verification id with the SMS code that was texted for it. Made by
// PlatformAuthProvider and PhoneAuthProvider; holds secrets, so it is never logged.
class Credential {
public:
    static Credential Platform(std::optional<std::string> idToken, std::optional<std::string> accessToken);
    static Credential Phone(std::string verificationId, std::string smsCode);

    // "platform" or "phone".
    const std::string& ProviderId() const { return _providerId; }
    // The body of a sign-in or link request.
    nlohmann::ordered_json ToRequest() const;

private:
    Credential() = default;

    std::string _providerId;
    nlohmann::ordered_json _fields = nlohmann::ordered_json::object();
};

} // namespace Platform::Backend
