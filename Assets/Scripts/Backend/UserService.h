#pragma once

#include "Backend/UserRecord.h"
#include "Engine/Tasks/Task.h"
#include "Platform/Backend/DocumentReference.h"

#include <optional>
#include <string>

namespace Kelvaro::Backend {

// Reads the player's document, creates it on first use and writes its redemption gates: the adult
// attestation, the verified phone number and the delivery e-mail. Keeps no state and no cache of records. Called on the main thread; each
// continuation resumes there.
class UserService {
public:
    static constexpr const char* Collection = "users";

    static UserService& Instance();

    // The stored record, or a new one written as the whole document when none exists. A failed
    // read or write faults the task with its error.
    Engine::Task<UserRecord> GetOrCreateUserAsync(std::string uid, std::optional<std::string> email, std::optional<std::string> displayName);
    // None when the document does not exist.
    Engine::Task<std::optional<UserRecord>> GetUserAsync(std::string uid);
    // True when stored; false, with the error logged, when the update failed (also for a missing document).
    Engine::Task<bool> AttestAdultAsync(std::string uid);
    Engine::Task<bool> SetPhoneVerifiedAsync(std::string uid, std::string phoneE164);
    // Clears the attestation, the phone verification and the e-mail, so every gate is walked again.
    // These two fault the task with the store's error (also for a missing document).
    Engine::Task<void> ResetGatesAsync(std::string uid);
    Engine::Task<void> SetEmailAsync(std::string uid, std::string email);

    // Attested adult, verified phone and an e-mail that is not empty (blanks count).
    static bool IsRedemptionEligible(const std::optional<UserRecord>& record);
    // The player's document.
    static Platform::Backend::DocumentReference Document(const std::string& uid);

private:
    UserService() = default;

    static UserRecord NewRecord(const std::optional<std::string>& email, const std::optional<std::string>& displayName);
    static Engine::Task<bool> UpdateAsync(std::string uid, Platform::Backend::DocumentFields fields, std::string failurePrefix);
};

} // namespace Kelvaro::Backend
