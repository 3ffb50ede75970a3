#pragma once

#include <cstdint>

#include "Core/JackpotTier.h"

namespace Kelvaro::Core {

// One progressive jackpot meter. Fill may pass Max; the overshoot carries into the next filling.
class JackpotState {
public:
    JackpotTier Tier = JackpotTier::Mini;
    std::int64_t Value = 0;
    int Fill = 0;
    int Max = 100;
    std::int64_t Base = 0;

    float FillPercent() const;
    // True when the meter is full after adding; an amount below 1 changes nothing.
    bool AddFill(int amount, std::int64_t valueTick);
    // Resets the meter after its prize was paid; the new prize is computed in single precision.
    void ConsumePayout(float valueKeepFraction);

private:
    static float Mathf01(float v);
};

} // namespace Kelvaro::Core
