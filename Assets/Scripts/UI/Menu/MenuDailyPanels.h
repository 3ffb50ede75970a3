#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Vector2.h"

namespace Kelvaro::UI {

class MenuController;

// The daily panels' part of the menu controller: the seven-day streak, the mystery box and the three
// quests. Each panel is drawn from its daily manager and hands claims to it; the manager decides and
// pays, the panel redraws, refreshes the balances and plays the sound. Holds no state.
class MenuDailyPanels {
public:
    static constexpr int StreakDays = 7;
    static constexpr int QuestRows = 3;
    static constexpr int QuestRewardSize = 22;
    // How far the opened box's lid rises and turns.
    static constexpr Engine::Vector2 LidLift{-34.0f, 34.0f};
    static constexpr float LidTilt = 16.0f;

    // Day-cell tints: the day to claim (or claimed today), earlier days of the streak, later days.
    static constexpr Engine::Color TintNextDay = Engine::Color::FromBytes(255, 193, 61, 255);
    static constexpr Engine::Color TintStreakDay = Engine::Color::FromBytes(78, 212, 143, 255);
    static constexpr Engine::Color TintLaterDay = Engine::Color::FromBytes(62, 26, 110, 255);

    static void TryAutoShowDailyStreak(MenuController& menu);
    static void RefreshDailyStreakUI(MenuController& menu);
    static void OnDailyClaimClicked(MenuController& menu);
    static void RefreshMysteryUI(MenuController& menu);
    static void OnMysteryOpenClicked(MenuController& menu);
    static void RefreshQuestsUI(MenuController& menu);
    static void OnQuestClaimClicked(MenuController& menu, int idx);
};

} // namespace Kelvaro::UI
