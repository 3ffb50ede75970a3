/*
 * Stores UTC dates as decimal tick counts and compares them by whole days, with 0 standing for no
 * date.
 */
#include "Effects/Progression/DayStamp.h"

#include "Engine/Base/UtcClock.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/IntegerText.h"

#include <optional>

namespace Kelvaro::Effects {

std::int64_t DayStamp::Read(const std::string& key)
{
    if (!Engine::PlayerPrefs::HasKey(key)) {
        return 0;
    }
    const std::optional<std::int64_t> ticks = Engine::IntegerText::Parse<std::int64_t>(Engine::PlayerPrefs::GetString(key));
    // The upper bound keeps later calendar arithmetic within dates that exist.
    return ticks && *ticks >= 1 && *ticks <= MaxTicks ? *ticks : 0;
}

void DayStamp::Write(const std::string& key, std::int64_t ticks)
{
    Engine::PlayerPrefs::SetString(key, std::to_string(ticks));
}

std::int64_t DayStamp::Today()
{
    return Engine::UtcClock::TodayMidnightTicks();
}

std::int64_t DayStamp::DaysBeforeToday(std::int64_t stamp)
{
    // Both sides are midnights, so the division leaves no remainder.
    return (Today() - Engine::UtcClock::MidnightTicks(stamp)) / Engine::UtcClock::TicksPerDay;
}

bool DayStamp::IsToday(std::int64_t stamp)
{
    // The first test must come first: DaysBeforeToday requires a stamp of at least 1.
    return stamp >= 1 && DaysBeforeToday(stamp) == 0;
}

} // namespace Kelvaro::Effects
