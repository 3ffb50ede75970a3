/*
 * Maps a tween's progress to its eased value with one closed formula per curve, keeping no state
 * between calls.
 */
#include "Engine/Tween/Easing.h"

#include <algorithm>
#include <numbers>
#include <cmath>

namespace Engine {

namespace {

constexpr float HalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float Pi = std::numbers::pi_v<float>;

float OutBack(float t, float overshoot)
{
    // The curve starts at 0 and ends at 1 for any overshoot; the default peaks near 1.1 at about t
    // = 0.58.
    const float u = t - 1.0f;
    return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
}

} // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - u * u;
    // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InSine: return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine: return std::sin(t * HalfPi);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * Pi));
    case Ease::OutBack: return OutBack(t, overshoot);
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

} // namespace Engine
