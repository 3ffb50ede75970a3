#pragma once

#include <cstdint>
#include <optional>

namespace Engine {

// The engine's global random source. Seeded from the system at start-up; InitState makes a run
// reproducible. Safe to call from any thread (one lock), though the game draws on the main thread.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // The seed of the last InitState; none while the source is seeded from the system. Other
    // generators of a run (the shape pool's) derive their seeds from it so one seed repeats the run.
    static std::optional<std::uint32_t> Seed();

    // An int in [min, maxExclusive); min itself when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive]; either order of the bounds.
    static float Range(float min, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float Value();
};

} // namespace Engine
