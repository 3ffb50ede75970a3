/*
 * Translates between the stored user document and UserRecord, in both directions and under the
 * names in UserFields. A new field needs its member, an entry in DeclaredFields, a read in
 * FromSnapshot and a write in ToFields.
 */
#include "Backend/UserRecord.h"

#include "Engine/Base/Log.h"
#include "Shared/UserFields.h"

#include <array>
#include <string_view>

namespace Kelvaro::Backend {

using Shared::UserFields;

namespace {

// Serves only the check for undeclared names. A field read below but left out here would log a
// warning on every read of a document that has it.
constexpr std::array DeclaredFields = {UserFields::Email, UserFields::DisplayName, UserFields::PhoneNumber,
    UserFields::PhoneVerified, UserFields::AttestedAdult, UserFields::AttestedAt, UserFields::TokenBalance,
    UserFields::LifetimeTokensEarned, UserFields::LifetimeTokensRedeemed, UserFields::CreatedAt};

bool IsDeclared(const std::string& name)
{
    for (std::string_view declared : DeclaredFields) {
        if (declared == name) {
            return true;
        }
    }
    return false;
}

} // namespace

UserRecord UserRecord::FromSnapshot(const Platform::Backend::DocumentSnapshot& snapshot)
{
    UserRecord record;
    // The three texts stay empty optionals when the document lacks them, unlike the fields below,
    // which fall back to plain defaults.
    record.Email = snapshot.GetString(UserFields::Email);
    record.DisplayName = snapshot.GetString(UserFields::DisplayName);
    record.PhoneNumber = snapshot.GetString(UserFields::PhoneNumber);
    // A missing gate reads as false, so an incomplete document never makes a player eligible for
    // redemption.
    record.PhoneVerified = snapshot.GetBool(UserFields::PhoneVerified).value_or(false);
    record.AttestedAdult = snapshot.GetBool(UserFields::AttestedAdult).value_or(false);
    record.AttestedAt = snapshot.GetTimestamp(UserFields::AttestedAt).value_or(Platform::Backend::Timestamp{});
    record.TokenBalance = snapshot.GetInt32(UserFields::TokenBalance).value_or(0);
    record.LifetimeTokensEarned = snapshot.GetInt32(UserFields::LifetimeTokensEarned).value_or(0);
    record.LifetimeTokensRedeemed = snapshot.GetInt32(UserFields::LifetimeTokensRedeemed).value_or(0);
    record.CreatedAt = snapshot.GetTimestamp(UserFields::CreatedAt).value_or(Platform::Backend::Timestamp{});
    // This pass only looks at names and changes nothing in the record; the warning gives the
    // field's name, not its value.
    for (const auto& [name, value] : snapshot.Fields()) {
        if (!IsDeclared(name)) {
            Engine::Log::Warning("[Documents] users/" + snapshot.Id() + " has the field " + name + ", which UserRecord does not declare; skipped");
        }
    }
    return record;
}

Platform::Backend::DocumentFields UserRecord::ToFields() const
{
    // An absent text is written as "" and reads back as "", so such a record does not compare
    // equal to itself after a round trip.
    return {
        {UserFields::Email, Email.value_or("")},
        {UserFields::DisplayName, DisplayName.value_or("")},
        {UserFields::PhoneNumber, PhoneNumber.value_or("")},
        {UserFields::PhoneVerified, PhoneVerified},
        {UserFields::AttestedAdult, AttestedAdult},
        {UserFields::AttestedAt, AttestedAt},
        {UserFields::TokenBalance, std::int64_t{TokenBalance}},
        {UserFields::LifetimeTokensEarned, std::int64_t{LifetimeTokensEarned}},
        {UserFields::LifetimeTokensRedeemed, std::int64_t{LifetimeTokensRedeemed}},
        {UserFields::CreatedAt, CreatedAt},
    };
}

} // namespace Kelvaro::Backend
