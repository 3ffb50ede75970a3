#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Platform::Backend {

// A resend token handed out with a sent code; this server asks for none when resending.
struct ForceResendingToken {
    std::string Value;
};

// What a phone verification asks for.
struct PhoneAuthOptions {
    std::string PhoneNumber;
    // How long the provider waits for the code to be read off the device by itself.
    std::int64_t TimeoutInMilliseconds = 60000;
    std::optional<Platform::Backend::ForceResendingToken> ForceResendingToken;
};

} // namespace Platform::Backend
