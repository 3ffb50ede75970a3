#pragma once

#include "Effects/Progression/DailyFeature.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Kelvaro::Effects {

// The persistent daily mystery box on "DailyMysteryManager_Auto": one box per UTC date, opened from the
// menu; it draws one prize of a fixed table by weight and pays it straight into the stored balances.
// Whether today's box is open is evaluated once, on waking.
class DailyMysteryManager : public DailyFeature<DailyMysteryManager> {
public:
    struct MysteryReward {
        std::int32_t coins = 0;
        std::int32_t gems = 0;
        std::int32_t tokens = 0;
        std::int32_t weight = 0;
        std::string label;
    };

    static constexpr const char* ObjectName = "DailyMysteryManager_Auto";
    // The server ledger's reason for the tokens this feature pays.
    static constexpr const char* EarnReason = "mystery_box";
    static const std::array<MysteryReward, 7> Rewards;

    bool OpenedToday() const { return _openedToday; }

    // Recomputes OpenedToday from the store and the current UTC date.
    void EvaluateState();
    // Draws a prize with the engine's random source, pays it into the stored balances, stamps today and
    // saves; none when today's box is already open, in which case nothing changes.
    std::optional<MysteryReward> Open();

    // The sum of the weights.
    static int TotalWeight();
    // The prize of a roll from 0 to TotalWeight() - 1: the first row whose running weight sum exceeds it.
    static const MysteryReward& RewardForRoll(int roll);

protected:
    void EvaluateOnWake() override { EvaluateState(); }

private:
    static constexpr const char* PrefLastOpen = "kr_mystery_last_open_ticks";

    bool _openedToday = false;
};

} // namespace Kelvaro::Effects
