#pragma once

#include <string>

namespace Platform::SignIn {

// The process-wide configuration of the sign-in plugin.
struct SignInConfiguration {
    // The OAuth web client id the ID token is requested for.
    std::string WebClientId;
    bool UseGameSignIn = false;
    bool RequestEmail = false;
    bool RequestIdToken = false;
};

} // namespace Platform::SignIn
