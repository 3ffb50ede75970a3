#pragma once

#include "Engine/Tasks/Task.h"

namespace Engine {

// A task that completes once the frame loop's real time since start (Time::RealtimeSinceStartup)
// has moved on by the given seconds. Unlike Tasks::Delay it follows the frame clock, so services
// that pause between attempts run at the pace of the headless clock in tests and headless runs.
// Main thread only; checked once a frame, right after the clocks advance.
class RealtimeDelay {
public:
    static Task<void> For(double seconds);
};

} // namespace Engine
