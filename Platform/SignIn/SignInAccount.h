#pragma once

#include <optional>
#include <string>

namespace Platform::SignIn {

// A platform account the player signed in with.
struct SignInAccount {
    std::string Email;
    std::string DisplayName;
    // None unless the configuration requested one.
    std::optional<std::string> IdToken;
};

} // namespace Platform::SignIn
