#pragma once

#include "Platform/SignIn/SignInAccount.h"
#include "Platform/SignIn/SignInConfiguration.h"
#include "Platform/SignIn/SignInSettings.h"

#include "Engine/Tasks/Task.h"

#include <optional>

namespace Platform::SignIn {

// The platform sign-in plugin, standing in locally: the interactive sign-in shows the account
// chooser over the game, and for the chosen account asks the game server's platform-identity
// stand-in for an ID token issued to the configured web client id. A cancelled or failed sign-in
// faults the task with a SignInError. Main thread.
class SignInClient {
public:
    // Throws a SignInError when the plugin refuses the configuration (an empty client id while
    // an ID token is requested, or failConfigure).
    static void SetConfiguration(SignInConfiguration configuration);
    static std::optional<SignInConfiguration> Configuration();
    static SignInClient DefaultInstance() { return {}; }

    Engine::Task<std::optional<SignInAccount>> SignInAsync() const;

    static void Configure(SignInSettings settings);
    static SignInSettings Settings();
    // For tests: no configuration, default settings.
    static void Reset();

private:
    static Engine::Task<SignInSettings::Choice> ChooseAccountAsync(const SignInSettings& settings);
    static Engine::Task<std::string> RequestIdTokenAsync(const std::string& webClientId, const SignInSettings::Choice& account);
};

} // namespace Platform::SignIn
