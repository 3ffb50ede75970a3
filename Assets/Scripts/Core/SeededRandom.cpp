#include "Core/SeededRandom.h"

#include <limits>
#include <random>

namespace Kelvaro::Core {

namespace {

std::uint64_t EntropySeed()
{
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace

SeededRandom::SeededRandom(std::optional<int> seed)
    : _state(seed ? static_cast<std::uint64_t>(static_cast<std::uint32_t>(*seed)) : EntropySeed())
{
}

// SplitMix64: tiny, fast and well mixed even for neighbouring seeds.
std::uint64_t SeededRandom::NextBits()
{
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Every draw takes a step of the sequence, a draw from one value too, so a seeded run's later
// picks do not depend on how many of its sub-pools held a single weight.
int SeededRandom::NextInt(int n)
{
    if (n < 1) {
        return 0;
    }
    // Rejecting the top sliver of the range keeps every result equally likely.
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % range;
    std::uint64_t bits = NextBits();
    while (bits >= limit) {
        bits = NextBits();
    }
    return static_cast<int>(bits % range);
}

} // namespace Kelvaro::Core
