#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <vector>

namespace Kelvaro::UI {

class MenuController;

// The daily panels' part of the menu controller: the seven-day streak, the mystery box and the three
// quests. Each panel is drawn from its daily manager and hands claims to it; the manager decides and
// pays, the panel redraws, has the menu refresh its balances and plays the sound.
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

    // --- Set in the scene ---
    // Daily login streak panel
    Engine::Ref<Engine::GameObject> dailyStreakModal;
    std::vector<Engine::Ref<Engine::Text>> dailyDayLabels;
    std::vector<Engine::Ref<Engine::Text>> dailyDayRewards;
    std::vector<Engine::Ref<Engine::Image>> dailyDayBackgrounds;
    Engine::Ref<Engine::Button> dailyClaimButton;
    Engine::Ref<Engine::Text> dailyClaimLabel;
    Engine::Ref<Engine::Button> dailyCloseButton;
    // Daily mystery box panel
    Engine::Ref<Engine::GameObject> mysteryModal;
    Engine::Ref<Engine::Button> mysteryOpenButton;
    Engine::Ref<Engine::Text> mysteryOpenLabel;
    Engine::Ref<Engine::Text> mysteryRewardText;
    // The box's lid, where it sits closed, and the mark on its front.
    Engine::Ref<Engine::RectTransform> mysteryBoxLid;
    Engine::Vector2 mysteryBoxLidClosedAt;
    Engine::Ref<Engine::Text> mysteryBoxMark;
    Engine::Ref<Engine::Button> mysteryCloseButton;
    // Daily quests panel (three quests)
    Engine::Ref<Engine::GameObject> questsModal;
    std::vector<Engine::Ref<Engine::Text>> questLabels;
    std::vector<Engine::Ref<Engine::Text>> questProgress;
    std::vector<Engine::Ref<Engine::Image>> questFillBars;
    std::vector<Engine::Ref<Engine::Button>> questClaimButtons;
    std::vector<Engine::Ref<Engine::Text>> questClaimLabels;
    Engine::Ref<Engine::Button> questsCloseButton;

    bool IsStreakShown() const;
    void TryAutoShowDailyStreak();
    void RefreshDailyStreakUI();
    void OnDailyClaimClicked(MenuController& menu);
    void RefreshMysteryUI();
    void OnMysteryOpenClicked(MenuController& menu);
    void RefreshQuestsUI();
    void OnQuestClaimClicked(MenuController& menu, int idx);
};

} // namespace Kelvaro::UI
