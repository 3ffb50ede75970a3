#pragma once

namespace Engine {

// The source of frame times for the frame loop.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Marks the start of a new frame and returns the seconds since the previous one.
    virtual double NextFrameDelta() = 0;
    // Seconds since the clock started.
    virtual double SecondsSinceStart() const = 0;
};

} // namespace Engine
