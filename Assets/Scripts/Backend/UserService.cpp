/*
 * Reads, creates and updates user documents, fetching the document reference anew for each
 * operation. Creation writes all fields, while later changes send only the fields they touch.
 * Errors take two ways out: the attestation and phone updates pass through UpdateAsync, which logs
 * them and gives false, and the other calls leave them to the awaiting caller.
 */
#include "Backend/UserService.h"

#include "Engine/Base/Log.h"
#include "Platform/Backend/DocumentDatabase.h"
#include "Shared/UserFields.h"

#include <exception>

namespace Kelvaro::Backend {

using Shared::UserFields;

UserService& UserService::Instance()
{
    static UserService instance;
    return instance;
}

// The database is fetched anew on every use, so a reconnected backend is always the one reached.
Platform::Backend::DocumentReference UserService::Document(const std::string& uid)
{
    return Platform::Backend::DocumentDatabase::DefaultInstance().Document(Collection, uid);
}

UserRecord UserService::NewRecord(const std::optional<std::string>& email, const std::optional<std::string>& displayName)
{
    UserRecord record;
    // Texts are set to "" rather than left absent, so the record returned after creation matches
    // what ToFields stores.
    record.Email = email.value_or("");
    record.DisplayName = displayName.value_or("");
    record.PhoneNumber = "";
    record.CreatedAt = Platform::Backend::Timestamp::Now();
    return record;
}

Engine::Task<UserRecord> UserService::GetOrCreateUserAsync(std::string uid, std::optional<std::string> email, std::optional<std::string> displayName)
{
    const Platform::Backend::DocumentReference document = Document(uid);
    const Platform::Backend::DocumentSnapshot snapshot = co_await document.GetAsync();
    // An existing document wins: the e-mail and display name passed in are then ignored, not
    // merged.
    if (snapshot.Exists()) {
        co_return UserRecord::FromSnapshot(snapshot);
    }
    UserRecord created = NewRecord(email, displayName);
    co_await document.SetAsync(created.ToFields());
    Engine::Log::Info("[UserService] created user record for " + uid);
    co_return created;
}

Engine::Task<std::optional<UserRecord>> UserService::GetUserAsync(std::string uid)
{
    const Platform::Backend::DocumentSnapshot snapshot = co_await Document(uid).GetAsync();
    if (!snapshot.Exists()) {
        co_return std::nullopt;
    }
    co_return UserRecord::FromSnapshot(snapshot);
}

Engine::Task<bool> UserService::AttestAdultAsync(std::string uid)
{
    // The flag and its time go in one update, so neither is sent without the other.
    Platform::Backend::DocumentFields fields{{UserFields::AttestedAdult, true}, {UserFields::AttestedAt, Platform::Backend::Timestamp::Now()}};
    return UpdateAsync(std::move(uid), std::move(fields), "[UserService] AttestAdult failed: ");
}

Engine::Task<bool> UserService::SetPhoneVerifiedAsync(std::string uid, std::string phoneE164)
{
    Platform::Backend::DocumentFields fields{{UserFields::PhoneNumber, std::move(phoneE164)}, {UserFields::PhoneVerified, true}};
    return UpdateAsync(std::move(uid), std::move(fields), "[UserService] SetPhoneVerified failed: ");
}

Engine::Task<void> UserService::ResetGatesAsync(std::string uid)
{
    // The phone number and the attestation time stay stored; clearing the two flags and the e-mail
    // is enough, because IsRedemptionEligible reads nothing else.
    return Document(uid).UpdateAsync({{UserFields::AttestedAdult, false}, {UserFields::PhoneVerified, false}, {UserFields::Email, std::string()}});
}

Engine::Task<void> UserService::SetEmailAsync(std::string uid, std::string email)
{
    return Document(uid).UpdateAsync({{UserFields::Email, std::move(email)}});
}

// The parameters are taken by value so that the coroutine owns them while it is suspended;
// references could outlive the caller's strings.
Engine::Task<bool> UserService::UpdateAsync(std::string uid, Platform::Backend::DocumentFields fields, std::string failurePrefix)
{
    std::string failure;
    try {
        co_await Document(uid).UpdateAsync(std::move(fields));
        co_return true;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Error(failurePrefix + failure);
    co_return false;
}

bool UserService::IsRedemptionEligible(const std::optional<UserRecord>& record)
{
    // The e-mail is tested for presence before it is read. With both flags set, an e-mail of ""
    // still gives false, and so does a missing record.
    return record && record->AttestedAdult && record->PhoneVerified && record->Email && !record->Email->empty();
}

} // namespace Kelvaro::Backend
