#pragma once

#include "Engine/Loop/FrameClock.h"

namespace Engine {

// A clock that advances a fixed step each frame, for tests and headless runs: every run of
// the same frames sees the same times.
class HeadlessClock final : public FrameClock {
public:
    static constexpr double DefaultStep = 1.0 / 60.0;

    explicit HeadlessClock(double step = DefaultStep) : _step(step) {}

    double NextFrameDelta() override;
    double SecondsSinceStart() const override;

private:
    double _step;
    long long _frames = 0;
};

} // namespace Engine
