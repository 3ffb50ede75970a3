/*
 * Runs a meter as a fill count and a prize value: AddFill raises both and reports a full meter,
 * and the caller then invokes ConsumePayout to start the next filling.
 */
#include "Core/JackpotState.h"

#include <algorithm>
#include <limits>

#include "Core/Saturating.h"

namespace Kelvaro::Core {

float JackpotState::Mathf01(float v)
{
    if (v < 0.0f) {
        return 0.0f;
    }
    if (v > 1.0f) {
        return 1.0f;
    }
    return v;
}

float JackpotState::FillPercent() const
{
    return Mathf01(static_cast<float>(Fill) / static_cast<float>(Max));
}

bool JackpotState::AddFill(int amount, std::int64_t valueTick)
{
    if (amount < 1) {
        return false;
    }
    Fill = AddSaturated(Fill, amount);
    Value = AddSaturated(Value, valueTick);
    return Fill >= Max;
}

void JackpotState::ConsumePayout(float valueKeepFraction)
{
    // Fill 130 with Max 100 carries 30 over; a Fill below Max ends at 0, not below.
    Fill = std::max(0, SaturateToInt32(static_cast<std::int64_t>(Fill) - Max));
    // Keeping 0.1 of 50000 gives 5000, so a Base of 10000 wins.
    const float kept = std::max(valueKeepFraction * static_cast<float>(Value), static_cast<float>(Base));
    // A float at or beyond 2^63 has no 64-bit integer; such a prize stays at the top of the range.
    constexpr float limit = static_cast<float>(std::numeric_limits<std::int64_t>::max());
    if (kept >= limit) {
        Value = std::numeric_limits<std::int64_t>::max();
    } else if (kept <= -limit) {
        Value = std::numeric_limits<std::int64_t>::min();
    } else {
        Value = static_cast<std::int64_t>(kept);
    }
}

} // namespace Kelvaro::Core
