#include "Engine/Base/Random.h"

#include <mutex>
#include <random>

namespace Engine {

namespace {

struct Source {
    std::mutex mutex;
    std::mt19937 generator{std::random_device{}()};
    std::optional<std::uint32_t> seed;
};

Source& TheSource()
{
    static Source source;
    return source;
}

} // namespace

void Random::InitState(std::uint32_t seed)
{
    Source& source = TheSource();
    std::lock_guard lock(source.mutex);
    source.generator.seed(seed);
    source.seed = seed;
}

std::optional<std::uint32_t> Random::Seed()
{
    Source& source = TheSource();
    std::lock_guard lock(source.mutex);
    return source.seed;
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min) {
        return min;
    }
    Source& source = TheSource();
    std::lock_guard lock(source.mutex);
    // Widened so that the full int range cannot overflow the upper bound.
    std::uniform_int_distribution<long long> pick(min, static_cast<long long>(maxExclusive) - 1);
    return static_cast<int>(pick(source.generator));
}

float Random::Range(float min, float maxInclusive)
{
    return min + (maxInclusive - min) * Value();
}

float Random::Value()
{
    Source& source = TheSource();
    std::lock_guard lock(source.mutex);
    // 2^24 + 1 evenly spaced steps, so that both 0 and 1 can come up and every step is exact in a float.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> pick(0, steps);
    return static_cast<float>(pick(source.generator)) / static_cast<float>(steps);
}

} // namespace Engine
