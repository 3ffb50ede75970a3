/*
 * Keeps a scaled and an unscaled clock in static state; BeginFrame moves both on, using a scale
 * and a delta bound that the setters have checked.
 */
#include "Engine/Loop/Time.h"

#include "Engine/Base/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

void Time::SetTimeScale(float scale)
{
    // Written as a negated test so that NaN, which fails the comparison, is rejected too.
    if (!(scale >= 0.0f) || std::isinf(scale)) {
        Log::Warning("Time scale " + std::to_string(scale) + " is not a finite value of 0 or more; using 0");
        scale = 0.0f;
    }
    _timeScale = scale;
}

void Time::SetMaximumDeltaTime(float seconds)
{
    if (!(seconds > 0.0f) || std::isinf(seconds)) {
        Log::Warning("Maximum delta time " + std::to_string(seconds) + " is not a finite value above 0; keeping " +
                     std::to_string(_maximumDeltaTime));
        return;
    }
    _maximumDeltaTime = seconds;
}

void Time::BeginFrame(double unscaledDelta, double realtime)
{
    ++_frameCount;
    _unscaledDeltaTime = unscaledDelta;
    // The bound applies after scaling: with the default 1/3, a 0.5 s frame gives 0.25 at scale 0.5
    // and 1/3 at scale 1.
    _deltaTime = std::min(unscaledDelta * _timeScale, static_cast<double>(_maximumDeltaTime));
    _unscaledTime += _unscaledDeltaTime;
    _scaledTime += _deltaTime;
    _realtime = realtime;
}

void Time::Reset()
{
    _deltaTime = 0.0;
    _unscaledDeltaTime = 0.0;
    _scaledTime = 0.0;
    _unscaledTime = 0.0;
    _realtime = 0.0;
    _timeScale = 1.0f;
    _maximumDeltaTime = DefaultMaximumDeltaTime;
    _frameCount = 0;
}

} // namespace Engine
