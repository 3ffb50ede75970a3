/*
 * Dips the global time scale and brings it back with a two-step tween sequence. The sequence runs
 * on unscaled time, so the scale it changes does not stretch it.
 */
#include "Effects/Feedback/SlowMoBeat.h"

#include "Engine/Loop/Time.h"
#include "Engine/Tween/Tweens.h"

#include <algorithm>

namespace Kelvaro::Effects {

namespace {

constexpr float MinMagnitude = 0.01f;

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

Engine::Tween TimeScaleTo(float end, float duration)
{
    return Engine::Tweens::To<float>(&Engine::Time::TimeScale, &Engine::Time::SetTimeScale, end, duration)
        .SetUnscaled();
}

} // namespace

Engine::Tween SlowMoBeat::_activeTween;

void SlowMoBeat::Pulse(float magnitude)
{
    const float m = std::clamp(magnitude, 0.0f, 1.0f);
    if (m <= MinMagnitude) {
        return;
    }
    // The old beat may stop in mid-dip, so the scale is reset before the new one starts.
    _activeTween.Kill(false);
    Engine::Time::SetTimeScale(1.0f);

    // Magnitude 0.5 dips to 0.60 in 0.13 s and recovers in 0.14 s.
    const float target = Lerp(0.85f, 0.35f, m);
    const float down = Lerp(0.10f, 0.16f, m);
    const float up = Lerp(0.10f, 0.18f, m);
    Engine::Sequence beat = Engine::Tweens::NewSequence();
    beat.Append(TimeScaleTo(target, down).SetEase(Engine::Ease::OutQuad))
        .Append(TimeScaleTo(1.0f, up).SetEase(Engine::Ease::InOutSine));
    beat.SetUnscaled().OnComplete([] { Engine::Time::SetTimeScale(1.0f); });
    _activeTween = beat;
}

} // namespace Kelvaro::Effects
