/*
 * Splits a single clock reading into whole seconds and the remainder: 1'500'000'000 ns gives 1 and
 * 500'000'000.
 */
#include "Platform/Backend/Timestamp.h"

#include <chrono>

namespace Platform::Backend {

Timestamp Timestamp::Now()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return {sinceEpoch / 1'000'000'000, static_cast<std::int32_t>(sinceEpoch % 1'000'000'000)};
}

} // namespace Platform::Backend
