#pragma once

#include <cstdint>

namespace Engine {

// UTC wall-clock time in ticks: 100 ns units since 0001-01-01 00:00 UTC. Tests pin the clock
// with SetOverride; every reader of "now" goes through here.
class UtcClock {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    // 1970-01-01 00:00 UTC.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static std::int64_t NowTicks();
    static std::int64_t UtcNowTicks() { return NowTicks(); }
    // Midnight at the start of the UTC date of now / of the given ticks.
    static std::int64_t TodayMidnightTicks();
    static std::int64_t MidnightTicks(std::int64_t ticks);

    static std::int64_t FromUnixMilliseconds(std::int64_t milliseconds);
    static std::int64_t ToUnixMilliseconds(std::int64_t ticks);
    // Ticks of a proleptic Gregorian UTC date and time.
    static std::int64_t FromDate(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

    static void SetOverride(std::int64_t ticks);
    static void ClearOverride();
};

} // namespace Engine
