#pragma once

#include "Engine/Tween/Ease.h"

namespace Engine {

class Easing {
public:
    static constexpr float DefaultOvershoot = 1.70158f;

    // Eased progress for a progress t, clamped to 0..1; the overshoot only shapes out-back.
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
};

} // namespace Engine
