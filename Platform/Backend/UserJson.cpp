/*
 * Converts an account to and from flat JSON, reading leniently: missing or mistyped members fall
 * back to defaults and do not throw.
 */
#include "Platform/Backend/UserJson.h"

namespace Platform::Backend {

std::string UserJson::Text(const nlohmann::ordered_json& json, const char* key)
{
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

User UserJson::Read(const nlohmann::ordered_json& json)
{
    // Only a real boolean false clears the flag; the text "false" still reads as anonymous.
    const auto anonymous = json.find("isAnonymous");
    return User{Text(json, "uid"), Text(json, "email"), Text(json, "displayName"),
                anonymous == json.end() || !anonymous->is_boolean() || anonymous->get<bool>()};
}

nlohmann::ordered_json UserJson::Write(const User& user)
{
    return {{"uid", user.UserId}, {"email", user.Email}, {"displayName", user.DisplayName}, {"isAnonymous", user.IsAnonymous}};
}

} // namespace Platform::Backend
