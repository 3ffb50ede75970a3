/*
 * Keeps a seven-day claim streak in the player preferences and pays the next day's reward.
 * Evaluation turns the stored day and stamp into the two state fields, and a claim relies on those
 * fields and updates them itself.
 */
#include "Effects/Progression/DailyLoginManager.h"

#include "Effects/Progression/DayStamp.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace Kelvaro::Effects {

const std::array<DailyLoginManager::DayReward, DailyLoginManager::CycleDays> DailyLoginManager::Rewards{{
    {1, 50, 0, 0, "50 coins"},
    {2, 100, 0, 0, "100 coins"},
    {3, 200, 0, 0, "200 coins"},
    {4, 0, 5, 0, "5 gems"},
    {5, 500, 0, 0, "500 coins"},
    {6, 0, 10, 0, "10 gems"},
    {7, 1000, 0, 500, "MEGA"},
}};

int DailyLoginManager::NextClaimDay() const
{
    // After day 7 comes 7 % 7 + 1 = 1, and a streak of 0 also gives day 1.
    return _claimedToday ? _currentStreakDay : _currentStreakDay % CycleDays + 1;
}

void DailyLoginManager::EvaluateStreak()
{
    const int storedDay = Engine::PlayerPrefs::GetInt(PrefDay, 0);
    const std::int64_t stamp = DayStamp::Read(PrefLastClaim);
    _currentStreakDay = 0;
    _claimedToday = false;
    // A stored day outside the cycle was not written by a claim; like a bad stamp it counts as no claim.
    if (stamp < 1 || storedDay < 0 || storedDay > CycleDays) {
        return;
    }
    const std::int64_t gap = DayStamp::DaysBeforeToday(stamp);
    // Claimed today or yesterday keeps the streak; with a different gap both fields stay reset, so
    // the next claim pays day 1.
    if (gap == 0 || gap == 1) {
        _currentStreakDay = storedDay;
        _claimedToday = gap == 0;
    }
}

std::optional<DailyLoginManager::DayReward> DailyLoginManager::ClaimToday()
{
    if (_claimedToday) {
        return std::nullopt;
    }
    const int day = _currentStreakDay % CycleDays + 1;
    const DayReward& row = Rewards[static_cast<std::size_t>(day - 1)];
    Engine::PlayerPrefs::SetInt(PrefDay, day);
    PayToday(PrefLastClaim, row.coins, row.gems, row.tokens);
    _currentStreakDay = day;
    _claimedToday = true;
    return row;
}

} // namespace Kelvaro::Effects
