#pragma once

#include <compare>
#include <cstdint>

namespace Platform::Backend {

// A document time: UTC seconds and nanoseconds since the Unix epoch. The zero value is the epoch.
struct Timestamp {
    std::int64_t Seconds = 0;
    std::int32_t Nanos = 0;

    // The device clock's current UTC time.
    static Timestamp Now();

    friend bool operator==(const Timestamp&, const Timestamp&) = default;
    friend auto operator<=>(const Timestamp&, const Timestamp&) = default;
};

} // namespace Platform::Backend
