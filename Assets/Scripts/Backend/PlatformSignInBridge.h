#pragma once

#include "Engine/Tasks/Task.h"

#include <optional>
#include <string>
#include <utility>

namespace Kelvaro::Backend {

// The platform sign-in: runs the sign-in plugin's interactive sign-in for the configured web
// client id and hands back the account's ID token. Every failure becomes "no result" with one
// error line, so the caller only has to offer another try. Main thread.
//
// Set-up: the web client id is "webClientId" in Assets/Resources/ServiceSettings.json (or
// SetWebClientId before the first sign-in). The game server must take ID tokens for the same id:
// the embedded one is given it by the App, kelvaro-server by --platform-client-id.
class PlatformSignInBridge {
public:
    // (idToken, accessToken); the access token is always none.
    using Tokens = std::pair<std::optional<std::string>, std::optional<std::string>>;

    static constexpr bool IsSdkAvailable = true;

    static Engine::Task<std::optional<Tokens>> SignInAsync();
    // Changes the id for later configurations only: the plugin keeps the one it was configured with.
    static void SetWebClientId(const std::string& id);
    static std::string WebClientId();

    // For tests: the configured id again, and the plugin not configured by this class.
    static void ResetForTests();
};

} // namespace Kelvaro::Backend
