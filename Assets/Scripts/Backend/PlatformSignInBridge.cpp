/*
 * Runs one interactive sign-in and turns its outcome into an optional token pair. SignInAsync
 * needs a non-empty client id, then configures the plugin if that has not been done, then awaits
 * the account. The id and the configured flag live in one function-local state that the static
 * methods share.
 */
#include "Backend/PlatformSignInBridge.h"

#include "Backend/ServiceSettings.h"
#include "Engine/Base/Log.h"
#include "Platform/SignIn/SignInClient.h"

#include <exception>

namespace Kelvaro::Backend {

namespace {

// Main thread only, like every member of the bridge.
struct BridgeState {
    std::optional<std::string> webClientId;
    bool configured = false;
};

BridgeState& State()
{
    static BridgeState state;
    return state;
}

void ConfigureOnce()
{
    if (State().configured) {
        return;
    }
    Platform::SignIn::SignInClient::SetConfiguration({PlatformSignInBridge::WebClientId(), false, false, true});
    // Set only after SetConfiguration returns, so a throw there leaves the next sign-in to
    // configure again.
    State().configured = true;
}

} // namespace

std::string PlatformSignInBridge::WebClientId()
{
    // The settings are read only while no id is held; an empty id counts as held and is not looked
    // up again.
    if (!State().webClientId) {
        State().webClientId = ServiceSettings::Get().webClientId;
    }
    return *State().webClientId;
}

void PlatformSignInBridge::SetWebClientId(const std::string& id) { State().webClientId = id; }

void PlatformSignInBridge::ResetForTests() { State() = {}; }

Engine::Task<std::optional<PlatformSignInBridge::Tokens>> PlatformSignInBridge::SignInAsync()
{
    // Checked before configuring, so an empty id does not use up the one configuration and a later
    // SetWebClientId still counts.
    if (WebClientId().empty()) {
        Engine::Log::Error("[PlatformSignInBridge] WebClientId is empty — set it in code or via SetWebClientId(). See class header for setup steps.");
        co_return std::nullopt;
    }
    std::string failure;
    try {
        ConfigureOnce();
        const std::optional<Platform::SignIn::SignInAccount> account = co_await Platform::SignIn::SignInClient::DefaultInstance().SignInAsync();
        if (!account) {
            co_return std::nullopt;
        }
        co_return Tokens{account->IdToken, std::nullopt};
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Error("[PlatformSignInBridge] Sign-in failed: " + failure);
    co_return std::nullopt;
}

} // namespace Kelvaro::Backend
