#pragma once

#include "Platform/Backend/DocumentSnapshot.h"
#include "Platform/Backend/FieldValue.h"
#include "Platform/Backend/Timestamp.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Kelvaro::Backend {

// The player's document users/<uid>: the redemption gates, two profile texts, the server's token
// counters and two times. Each field is stored under its member's name.
struct UserRecord {
    std::optional<std::string> Email;
    std::optional<std::string> DisplayName;
    // The verified number, in E.164 form.
    std::optional<std::string> PhoneNumber;
    bool PhoneVerified = false;
    bool AttestedAdult = false;
    Platform::Backend::Timestamp AttestedAt;
    std::int32_t TokenBalance = 0;
    std::int32_t LifetimeTokensEarned = 0;
    std::int32_t LifetimeTokensRedeemed = 0;
    Platform::Backend::Timestamp CreatedAt;

    // A field the document lacks keeps its value of a new record; a field the record does not
    // declare is skipped with a warning; a stored value of another type throws a DocumentError.
    static UserRecord FromSnapshot(const Platform::Backend::DocumentSnapshot& snapshot);
    // All ten fields (an absent text as "").
    Platform::Backend::DocumentFields ToFields() const;

    friend bool operator==(const UserRecord&, const UserRecord&) = default;
};

} // namespace Kelvaro::Backend
