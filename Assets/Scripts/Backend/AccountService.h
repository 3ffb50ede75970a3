#pragma once

#include "Engine/Tasks/Task.h"

#include <functional>
#include <string>

namespace Kelvaro::Backend {

// Deletes the player's backend account, and wipes the game's local state once that is confirmed.
// A plain service, made on first use.
class AccountService {
public:
    // Survives the wipe: the install referrer is read once per install, not once per account.
    static constexpr const char* KeptKey = "kr_referralChecked";

    static AccountService& Instance();

    // Saved before the server is asked, so a deletion cut short (the game killed, the device off)
    // is finished at the next start: the account id being deleted. Wiped with the rest.
    static constexpr const char* PendingDeletionKey = "kr_account_deletion_uid";

    // True only when the server confirmed the deletion; the player is then signed out, and signed
    // in again anonymously, so no later call acts for the deleted account and the run goes on with
    // an account. Never fails: every failure gives false (and forgets the pending deletion).
    Engine::Task<bool> DeleteAccountAsync();
    // Start-up hook, before anything reads the store: a deletion cut short wipes the local state
    // at once; the pending mark stays for FinishInterruptedDeletionAsync.
    static void WipeIfDeletionInterrupted();
    // After the start-up restored the saved session: asks the server again to delete the account
    // of a deletion cut short while that account is still signed in, then signs it out. True when
    // a pending deletion ended (so the account that is now gone was meant to go); false when none
    // was pending or the server still could not be asked (the next start tries again).
    static Engine::Task<bool> FinishInterruptedDeletionAsync();
    // Deletes every preference key the game writes but KeptKey, saves once, and runs the wipe
    // follower: the persistent services that hold copies of those keys take them from the store
    // again, so no old value is written back. Main thread; only after a confirmed deletion.
    static void ClearLocalState();
    // The services sit above this layer, so they hand in their reload; one follower, set at start-up.
    static void SetWipeFollower(std::function<void()> follower);

private:
    AccountService() = default;

    // The server call and the sign-out; true when the server confirmed.
    static Engine::Task<bool> DeleteOnServerAsync();
    static void Wipe(const std::string& keptPendingDeletion);
    static void ForgetPendingDeletion();

    static inline std::function<void()> _wipeFollower;
};

} // namespace Kelvaro::Backend
