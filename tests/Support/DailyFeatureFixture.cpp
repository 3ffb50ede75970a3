/*
 * Keeps the pinned time in one variable from which both the engine's clock override and the date
 * stamps come, so they move together; each SetUp pins it afresh.
 */
#include "Support/DailyFeatureFixture.h"

#include "Engine/Base/UtcClock.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace EffectsTest {

namespace {

std::int64_t pinnedNow = 0;

} // namespace

void DailyFeatureFixture::SetUp()
{
    EffectsFixture::SetUp();
    pinnedNow = Engine::UtcClock::FromDate(2024, 3, 15, 13, 30);
    Engine::UtcClock::SetOverride(pinnedNow);
    _data.emplace();
    ReloadStore();
}

void DailyFeatureFixture::TearDown()
{
    Engine::UtcClock::ClearOverride();
    // The store leaves the folder before the folder is removed, and the base teardown then runs on
    // the in-memory one.
    Engine::PlayerPrefs::OpenInMemory();
    _data.reset();
    EffectsFixture::TearDown();
}

void DailyFeatureFixture::ReloadStore() const
{
    Engine::PlayerPrefs::Open(_data->Path());
}

std::int64_t DailyFeatureFixture::TodayStamp()
{
    return Engine::UtcClock::MidnightTicks(pinnedNow);
}

std::string DailyFeatureFixture::StampDaysAgo(int days)
{
    return std::to_string(TodayStamp() - days * Engine::UtcClock::TicksPerDay);
}

void DailyFeatureFixture::AdvanceDays(int days)
{
    pinnedNow += days * Engine::UtcClock::TicksPerDay;
    Engine::UtcClock::SetOverride(pinnedNow);
}

} // namespace EffectsTest
