#pragma once

#include <cstdint>
#include <string>

namespace Kelvaro::Effects {

// The daily features' record of a UTC date in the preference store: the decimal text of the tick count
// (100 ns units since 0001-01-01 UTC) of that date's midnight. A stamp of 0 is no date, never today.
class DayStamp {
public:
    // 9999-12-31 23:59:59.9999999 UTC, the last instant that still has a calendar date.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    // The stamp stored under the key, or 0 when it is missing, not a signed decimal integer, below 1 or past
    // MaxTicks (a tampered value that names no date).
    static std::int64_t Read(const std::string& key);
    static void Write(const std::string& key, std::int64_t ticks);
    // The stamp of the current UTC date.
    static std::int64_t Today();
    // Whole days from the stamp's date to today; negative when the stamp lies after today. The stamp must
    // be a date (at least 1).
    static std::int64_t DaysBeforeToday(std::int64_t stamp);
    static bool IsToday(std::int64_t stamp);
};

} // namespace Kelvaro::Effects
