#pragma once

namespace Shared {

// The field names of a player's user document, as the game writes and reads them and the server
// checks them.
class UserFields {
public:
    static constexpr const char* Email = "Email";
    static constexpr const char* DisplayName = "DisplayName";
    static constexpr const char* PhoneNumber = "PhoneNumber";
    static constexpr const char* PhoneVerified = "PhoneVerified";
    static constexpr const char* AttestedAdult = "AttestedAdult";
    static constexpr const char* AttestedAt = "AttestedAt";
    static constexpr const char* TokenBalance = "TokenBalance";
    static constexpr const char* LifetimeTokensEarned = "LifetimeTokensEarned";
    static constexpr const char* LifetimeTokensRedeemed = "LifetimeTokensRedeemed";
    static constexpr const char* CreatedAt = "CreatedAt";
};

} // namespace Shared
