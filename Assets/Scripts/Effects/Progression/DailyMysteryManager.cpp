/*
 * Draws one weighted prize per day and pays it. The stored stamp decides on evaluation whether the
 * box is open; after that the field alone blocks a second draw.
 */
#include "Effects/Progression/DailyMysteryManager.h"

#include "Effects/Progression/DayStamp.h"
#include "Engine/Base/Random.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace Kelvaro::Effects {

const std::array<DailyMysteryManager::MysteryReward, 7> DailyMysteryManager::Rewards{{
    {100, 0, 0, 40, "+100 coins"},
    {250, 0, 0, 25, "+250 coins"},
    {500, 0, 0, 15, "+500 coins"},
    {0, 5, 0, 10, "+5 gems"},
    {1000, 0, 0, 5, "+1,000 coins"},
    {0, 0, 50, 4, "+50 tokens"},
    {5000, 25, 0, 1, "JACKPOT! +5,000 coins + 25 gems"},
}};

void DailyMysteryManager::EvaluateState()
{
    _openedToday = DayStamp::IsToday(DayStamp::Read(PrefLastOpen));
}

std::optional<DailyMysteryManager::MysteryReward> DailyMysteryManager::Open()
{
    if (_openedToday) {
        return std::nullopt;
    }
    const MysteryReward& pick = RewardForRoll(Engine::Random::Range(0, TotalWeight()));
    PayToday(PrefLastOpen, pick.coins, pick.gems, pick.tokens);
    _openedToday = true;
    return pick;
}

int DailyMysteryManager::TotalWeight()
{
    int total = 0;
    for (const MysteryReward& row : Rewards) {
        total += row.weight;
    }
    return total;
}

const DailyMysteryManager::MysteryReward& DailyMysteryManager::RewardForRoll(int roll)
{
    // The weights add up to 100: rolls 0 to 39 take the first row, 40 to 64 the second, and only
    // 99 the last.
    int runningWeight = 0;
    for (const MysteryReward& row : Rewards) {
        runningWeight += row.weight;
        if (roll < runningWeight) {
            return row;
        }
    }
    // Reached only by a roll at or above the total weight; a negative roll already matches the
    // first row.
    return Rewards.front();
}

} // namespace Kelvaro::Effects
