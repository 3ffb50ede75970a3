#pragma once

#include <string>

namespace Platform::Backend {

// A backend account as the client knows it: a snapshot, not a live handle.
struct User {
    std::string UserId;
    std::string Email;
    std::string DisplayName;
    // True while no sign-in provider is linked to the account.
    bool IsAnonymous = true;

    friend bool operator==(const User&, const User&) = default;
};

} // namespace Platform::Backend
