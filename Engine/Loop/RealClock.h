#pragma once

#include "Engine/Loop/FrameClock.h"

#include <chrono>

namespace Engine {

// Wall-clock frame times for the windowed game.
class RealClock final : public FrameClock {
public:
    RealClock();

    double NextFrameDelta() override;
    double SecondsSinceStart() const override;

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point _start;
    Clock::time_point _lastFrame;
};

} // namespace Engine
