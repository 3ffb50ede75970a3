/*
 * Checks a clock that counts 100-nanosecond ticks from the start of year 1: dates to ticks,
 * midnights, Unix milliseconds and an override that replaces the current time. The override is
 * shared by the whole process, so the fixture clears it after each test.
 */
#include "Engine/Base/UtcClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

using Engine::UtcClock;

class UtcClockTest : public ::testing::Test {
protected:
    void TearDown() override { UtcClock::ClearOverride(); }
};

TEST_F(UtcClockTest, KnownDatesHaveTheirTickCounts)
{
    struct Case {
        int year;
        unsigned month;
        unsigned day;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {1, 1, 1, 0},
        {1970, 1, 1, 621355968000000000},
        {2000, 2, 29, 630873792000000000},
        {2026, 12, 27, 639339264000000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtcClock::FromDate(c.year, c.month, c.day), c.ticks) << c.year << "-" << c.month << "-" << c.day;
    }
    // 23:59:59 is 82,800 + 3,540 + 59 = 86,399 seconds after midnight.
    EXPECT_EQ(UtcClock::FromDate(2026, 12, 27, 23, 59, 59) - UtcClock::FromDate(2026, 12, 27), 86'399 * UtcClock::TicksPerSecond);
}

TEST_F(UtcClockTest, MidnightIsTheStartOfTheUtcDate)
{
    const std::int64_t midnight = UtcClock::FromDate(2026, 12, 27);
    EXPECT_EQ(UtcClock::MidnightTicks(midnight), midnight);
    // The last tick of a day still belongs to it, while one tick before midnight belongs to the
    // day before.
    EXPECT_EQ(UtcClock::MidnightTicks(midnight + UtcClock::TicksPerDay - 1), midnight);
    EXPECT_EQ(UtcClock::MidnightTicks(midnight - 1), midnight - UtcClock::TicksPerDay);

    UtcClock::SetOverride(UtcClock::FromDate(2026, 12, 27, 18, 30));
    EXPECT_EQ(UtcClock::TodayMidnightTicks(), midnight);
}

TEST_F(UtcClockTest, UnixTimeConvertsBothWays)
{
    // A millisecond is 10,000 ticks, so this adds 1,234 ms, which must survive the round trip.
    const std::int64_t ticks = UtcClock::FromDate(2026, 12, 27, 12, 0, 0) + 1234 * 10'000;
    const std::int64_t unixMs = UtcClock::ToUnixMilliseconds(ticks);
    EXPECT_EQ(unixMs, 1'798'372'800'000LL + 1234);
    EXPECT_EQ(UtcClock::FromUnixMilliseconds(unixMs), ticks);
    // Times before the epoch round down: one tick earlier is -1 ms, where plain integer division
    // would give 0.
    EXPECT_EQ(UtcClock::ToUnixMilliseconds(UtcClock::UnixEpochTicks - 1), -1);
}

TEST_F(UtcClockTest, OverridePinsNowUntilCleared)
{
    UtcClock::SetOverride(42);
    EXPECT_EQ(UtcClock::NowTicks(), 42);
    UtcClock::ClearOverride();
    const auto systemMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(static_cast<double>(UtcClock::ToUnixMilliseconds(UtcClock::NowTicks())), static_cast<double>(systemMs), 5000.0);
}

} // namespace
