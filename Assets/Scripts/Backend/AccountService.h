#pragma once

#include "Engine/Tasks/Task.h"
#include "Platform/Backend/Functions.h"

#include <functional>

namespace Kelvaro::Backend {

// Deletes the player's backend account, and wipes the game's local state once that is confirmed.
// A plain service, made on first use.
class AccountService {
public:
    static constexpr const char* Region = "us-central1";
    // Survives the wipe: the install referrer is read once per install, not once per account.
    static constexpr const char* KeptKey = "kr_referralChecked";

    static AccountService& Instance();

    // True only when the server confirmed the deletion; the player is then signed out, so no later
    // call acts for the deleted account. Never fails: every failure gives false.
    Engine::Task<bool> DeleteAccountAsync();
    // Deletes every preference key the game writes but KeptKey, saves once, and runs the wipe
    // follower: the persistent services that hold copies of those keys take them from the store
    // again, so no old value is written back. Main thread; only after a confirmed deletion.
    static void ClearLocalState();
    // The services sit above this layer, so they hand in their reload; one follower, set at start-up.
    static void SetWipeFollower(std::function<void()> follower);

private:
    AccountService() = default;

    static Platform::Backend::Functions Funcs();

    static inline std::function<void()> _wipeFollower;
};

} // namespace Kelvaro::Backend
