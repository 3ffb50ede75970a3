/*
 * Stores a provider id with its proof fields and flattens both into one request body.
 */
#include "Platform/Backend/Credential.h"

namespace Platform::Backend {

Credential Credential::Platform(std::optional<std::string> idToken, std::optional<std::string> accessToken)
{
    Credential credential;
    credential._providerId = "platform";
    // A missing id token is sent as an empty string, while a missing access token leaves its key
    // out.
    credential._fields["idToken"] = idToken.value_or("");
    if (accessToken) {
        credential._fields["accessToken"] = *accessToken;
    }
    return credential;
}

Credential Credential::Phone(std::string verificationId, std::string smsCode)
{
    Credential credential;
    credential._providerId = "phone";
    credential._fields["verificationId"] = std::move(verificationId);
    credential._fields["smsCode"] = std::move(smsCode);
    return credential;
}

nlohmann::ordered_json Credential::ToRequest() const
{
    nlohmann::ordered_json request{{"providerId", _providerId}};
    // Merges the fields beside providerId at the top level, not under a nested key.
    request.update(_fields);
    return request;
}

} // namespace Platform::Backend
