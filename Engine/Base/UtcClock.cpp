/*
 * Reads the current time from the system clock or from a pinned value, and converts between ticks,
 * Unix milliseconds and calendar dates. Conversions pass through the Unix epoch offset, and
 * rounding goes towards the past.
 */
#include "Engine/Base/UtcClock.h"

#include <atomic>
#include <chrono>

namespace Engine {

namespace {

std::atomic<bool> overridden{false};
std::atomic<std::int64_t> overrideTicks{0};

// Floor division, so that instants before an epoch still fall into the day that holds them.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    // C++ division truncates towards zero, so a negative remainder needs one step down: -1 / 10
    // gives 0 and becomes -1. The divisor must be positive.
    const std::int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

} // namespace

std::int64_t UtcClock::NowTicks()
{
    if (overridden.load()) {
        return overrideTicks.load();
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto hundredNanos = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(sinceEpoch);
    return UnixEpochTicks + hundredNanos.count();
}

std::int64_t UtcClock::TodayMidnightTicks()
{
    return MidnightTicks(NowTicks());
}

std::int64_t UtcClock::MidnightTicks(std::int64_t ticks)
{
    // Ticks already at midnight come back unchanged.
    return FloorDiv(ticks, TicksPerDay) * TicksPerDay;
}

std::int64_t UtcClock::FromUnixMilliseconds(std::int64_t milliseconds)
{
    return UnixEpochTicks + milliseconds * (TicksPerSecond / 1000);
}

std::int64_t UtcClock::ToUnixMilliseconds(std::int64_t ticks)
{
    // One tick before the Unix epoch gives -1 millisecond, not 0.
    return FloorDiv(ticks - UnixEpochTicks, TicksPerSecond / 1000);
}

std::int64_t UtcClock::FromDate(int year, unsigned month, unsigned day, int hour, int minute, int second)
{
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    // Time fields are simply added, so hour 24 yields the next day's midnight.
    const std::int64_t unixSeconds = date.time_since_epoch().count() * 86'400LL + hour * 3600LL + minute * 60LL + second;
    return UnixEpochTicks + unixSeconds * TicksPerSecond;
}

void UtcClock::SetOverride(std::int64_t ticks)
{
    // The value is stored before the flag, so a reader that sees the flag set by this call cannot
    // pick up an older value.
    overrideTicks.store(ticks);
    overridden.store(true);
}

void UtcClock::ClearOverride()
{
    overridden.store(false);
}

} // namespace Engine
