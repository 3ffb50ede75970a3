#pragma once

#include <cstdint>

namespace Engine {

// The engine's global random source. Seeded from the system at start-up; InitState makes a run
// reproducible. Safe to call from any thread (one lock), though the game draws on the main thread.
class Random {
public:
    static void InitState(std::uint32_t seed);

    // An int in [min, maxExclusive); min itself when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive]; either order of the bounds.
    static float Range(float min, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float Value();
};

} // namespace Engine
