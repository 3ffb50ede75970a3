#pragma once

#include "Effects/Progression/DailyFeature.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Kelvaro::Effects {

// The persistent seven-day login streak on "DailyLoginManager_Auto": one reward per UTC date, claimed from
// the menu and paid straight into the stored balances. Consecutive days advance the streak, a missed day
// starts it again at day 1, and day 7 is followed by day 1. The streak is evaluated once, on waking.
class DailyLoginManager : public DailyFeature<DailyLoginManager> {
public:
    struct DayReward {
        std::int32_t day = 0;
        std::int32_t coins = 0;
        std::int32_t gems = 0;
        std::int32_t tokens = 0;
        std::string label;
    };

    static constexpr const char* ObjectName = "DailyLoginManager_Auto";
    // The server ledger's reason for the tokens this feature pays.
    static constexpr const char* EarnReason = "daily_streak";
    static constexpr int CycleDays = 7;
    // Element i pays day i + 1.
    static const std::array<DayReward, CycleDays> Rewards;

    // The last claimed day that still counts (1 to 7), 0 when there is none or the streak is broken.
    int CurrentStreakDay() const { return _currentStreakDay; }
    bool ClaimedToday() const { return _claimedToday; }
    // The day the claim pays, or paid today: 1 to 7.
    int NextClaimDay() const;

    // Recomputes the streak from the store and the current UTC date; writes nothing.
    void EvaluateStreak();
    // Pays the next day's reward into the stored balances, stamps today and saves; none when today was
    // already claimed, in which case nothing changes.
    std::optional<DayReward> ClaimToday();

protected:
    void EvaluateOnWake() override { EvaluateStreak(); }

private:
    static constexpr const char* PrefDay = "kr_daily_day";
    static constexpr const char* PrefLastClaim = "kr_daily_last_claim_ticks";

    int _currentStreakDay = 0;
    bool _claimedToday = false;
};

} // namespace Kelvaro::Effects
