#pragma once

#include "Platform/Backend/User.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Platform::Backend {

// An account as the server's sign-in replies and the saved session both hold it: "uid", "email",
// "displayName" and "isAnonymous" (true unless it says false).
class UserJson {
public:
    // The text under key; empty when it is absent or no text.
    static std::string Text(const nlohmann::ordered_json& json, const char* key);
    static User Read(const nlohmann::ordered_json& json);
    static nlohmann::ordered_json Write(const User& user);
};

} // namespace Platform::Backend
