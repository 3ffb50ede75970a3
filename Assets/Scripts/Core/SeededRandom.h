#pragma once

#include <cstdint>
#include <optional>

namespace Kelvaro::Core {

// The shape pool's own generator: the same seed gives the same draws on every platform.
class SeededRandom {
public:
    // Without a seed the generator starts from the system's entropy source.
    explicit SeededRandom(std::optional<int> seed);

    // Uniform integer r with 0 <= r < n, for n of at least 1.
    int NextInt(int n);

private:
    std::uint64_t _state;

    std::uint64_t NextBits();
};

} // namespace Kelvaro::Core
