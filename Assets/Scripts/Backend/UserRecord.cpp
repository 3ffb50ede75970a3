#include "Backend/UserRecord.h"

#include "Engine/Base/Log.h"

#include <array>
#include <string_view>

namespace Kelvaro::Backend {

namespace {

constexpr std::array DeclaredFields = {"Email", "DisplayName", "PhoneNumber", "PhoneVerified", "AttestedAdult", "AttestedAt",
    "TokenBalance", "LifetimeTokensEarned", "LifetimeTokensRedeemed", "CreatedAt"};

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
    record.Email = snapshot.GetString("Email");
    record.DisplayName = snapshot.GetString("DisplayName");
    record.PhoneNumber = snapshot.GetString("PhoneNumber");
    record.PhoneVerified = snapshot.GetBool("PhoneVerified").value_or(false);
    record.AttestedAdult = snapshot.GetBool("AttestedAdult").value_or(false);
    record.AttestedAt = snapshot.GetTimestamp("AttestedAt").value_or(Platform::Backend::Timestamp{});
    record.TokenBalance = snapshot.GetInt32("TokenBalance").value_or(0);
    record.LifetimeTokensEarned = snapshot.GetInt32("LifetimeTokensEarned").value_or(0);
    record.LifetimeTokensRedeemed = snapshot.GetInt32("LifetimeTokensRedeemed").value_or(0);
    record.CreatedAt = snapshot.GetTimestamp("CreatedAt").value_or(Platform::Backend::Timestamp{});
    for (const auto& [name, value] : snapshot.Fields()) {
        if (!IsDeclared(name)) {
            Engine::Log::Warning("[Documents] users/" + snapshot.Id() + " has the field " + name + ", which UserRecord does not declare; skipped");
        }
    }
    return record;
}

Platform::Backend::DocumentFields UserRecord::ToFields() const
{
    return {
        {"Email", Email.value_or("")},
        {"DisplayName", DisplayName.value_or("")},
        {"PhoneNumber", PhoneNumber.value_or("")},
        {"PhoneVerified", PhoneVerified},
        {"AttestedAdult", AttestedAdult},
        {"AttestedAt", AttestedAt},
        {"TokenBalance", std::int64_t{TokenBalance}},
        {"LifetimeTokensEarned", std::int64_t{LifetimeTokensEarned}},
        {"LifetimeTokensRedeemed", std::int64_t{LifetimeTokensRedeemed}},
        {"CreatedAt", CreatedAt},
    };
}

} // namespace Kelvaro::Backend
