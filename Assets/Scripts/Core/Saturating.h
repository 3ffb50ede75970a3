/*
 * Works out 32-bit sums and products in 64 bits, where they cannot overflow, and then clamps them
 * to the int range. Sums that are already 64 bits wide rely on the compiler's overflow check
 * instead.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Kelvaro::Core {

// Balances and prizes stop at the edge of their type instead of wrapping around.
constexpr std::int32_t SaturateToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

constexpr std::int32_t AddSaturated(std::int32_t a, std::int32_t b)
{
    return SaturateToInt32(static_cast<std::int64_t>(a) + b);
}

constexpr std::int32_t MultiplySaturated(std::int32_t a, std::int32_t b)
{
    return SaturateToInt32(static_cast<std::int64_t>(a) * b);
}

constexpr std::int64_t AddSaturated(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum overflows only when both numbers have the same sign, so the sign of b alone tells
        // which edge was passed.
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

} // namespace Kelvaro::Core
