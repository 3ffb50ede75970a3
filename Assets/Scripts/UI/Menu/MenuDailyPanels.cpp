#include "UI/Menu/MenuDailyPanels.h"

#include "Effects/Audio/AudioManager.h"
#include "Effects/Progression/DailyLoginManager.h"
#include "Effects/Progression/DailyMysteryManager.h"
#include "Effects/Progression/DailyQuestManager.h"
#include "Engine/UI/RectTransform.h"
#include "UI/Menu/MenuController.h"
#include "UI/SceneRefs.h"
#include "UI/Menu/SpentButton.h"

#include <algorithm>
#include <string>

namespace Kelvaro::UI {

namespace {

using Effects::AudioManager;
using Effects::DailyLoginManager;
using Effects::DailyMysteryManager;
using Effects::DailyQuestManager;

Engine::Color DayTint(int day, int nextDay, int streak)
{
    if (day == nextDay) {
        return MenuDailyPanels::TintNextDay;
    }
    return day <= streak ? MenuDailyPanels::TintStreakDay : MenuDailyPanels::TintLaterDay;
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable)
{
    SpentButton::Set(button, !interactable);
}

// An opened box has its lid up and tilted, and a tick where its question mark was.
void ShowBoxOpened(const MenuController& menu, bool opened)
{
    if (menu.mysteryBoxLid) {
        menu.mysteryBoxLid->SetAnchoredPosition(menu.mysteryBoxLidClosedAt + (opened ? MenuDailyPanels::LidLift : Engine::Vector2{}));
        menu.mysteryBoxLid->SetLocalRotationZ(opened ? MenuDailyPanels::LidTilt : 0.0f);
    }
    SceneRefs::SetText(menu.mysteryBoxMark, opened ? "✓" : "?");
}

std::string QuestLabel(const DailyQuestManager::Quest& quest)
{
    return quest.label + "\n<size=" + std::to_string(MenuDailyPanels::QuestRewardSize) + ">" + quest.RewardLabel() + "</size>";
}

std::string ClaimCaption(const DailyQuestManager::Quest& quest)
{
    if (quest.claimed) {
        return "DONE";
    }
    return quest.Done() ? "CLAIM" : "...";
}

// The bar is drawn by its right anchor: the share of the goal reached, clamped to 0..1.
void SetFill(const Engine::Ref<Engine::Image>& bar, const DailyQuestManager::Quest& quest)
{
    if (!bar) {
        return;
    }
    const float share = quest.goal > 0 ? std::clamp(static_cast<float>(quest.progress) / quest.goal, 0.0f, 1.0f) : 0.0f;
    Engine::Ref<Engine::RectTransform> rect = bar->GetRectTransform();
    rect->SetAnchorMax({share, rect->AnchorMax().y});
}

void DrawQuestRow(MenuController& menu, int row, const DailyQuestManager::Quest& quest)
{
    SceneRefs::SetText(SceneRefs::At(menu.questLabels, row), QuestLabel(quest));
    SceneRefs::SetText(SceneRefs::At(menu.questProgress, row), std::to_string(quest.progress) + "/" + std::to_string(quest.goal));
    SetFill(SceneRefs::At(menu.questFillBars, row), quest);
    SetInteractable(SceneRefs::At(menu.questClaimButtons, row), quest.Done() && !quest.claimed);
    SceneRefs::SetText(SceneRefs::At(menu.questClaimLabels, row), ClaimCaption(quest));
}

// A row without a quest today; its bar keeps the fill it had.
void DrawEmptyQuestRow(MenuController& menu, int row)
{
    SceneRefs::SetText(SceneRefs::At(menu.questLabels, row), "—");
    SceneRefs::SetText(SceneRefs::At(menu.questProgress, row), "");
    SetInteractable(SceneRefs::At(menu.questClaimButtons, row), false);
    SceneRefs::SetText(SceneRefs::At(menu.questClaimLabels, row), "");
}

} // namespace

void MenuDailyPanels::TryAutoShowDailyStreak(MenuController& menu)
{
    Engine::Ref<DailyLoginManager> login = DailyLoginManager::Instance();
    if (!login || !menu.dailyStreakModal || login->ClaimedToday()) {
        return;
    }
    RefreshDailyStreakUI(menu);
    MenuController::Show(menu.dailyStreakModal, false);
}

void MenuDailyPanels::RefreshDailyStreakUI(MenuController& menu)
{
    Engine::Ref<DailyLoginManager> login = DailyLoginManager::Instance();
    if (!login) {
        return;
    }
    const int nextDay = login->NextClaimDay();
    const int streak = login->CurrentStreakDay();
    for (int i = 0; i < StreakDays; ++i) {
        const int day = i + 1;
        SceneRefs::SetText(SceneRefs::At(menu.dailyDayLabels, i), "DAY " + std::to_string(day));
        SceneRefs::SetText(SceneRefs::At(menu.dailyDayRewards, i), DailyLoginManager::Rewards[static_cast<std::size_t>(i)].label);
        if (Engine::Ref<Engine::Image> background = SceneRefs::At(menu.dailyDayBackgrounds, i)) {
            background->color = DayTint(day, nextDay, streak);
        }
    }
    const bool claimed = login->ClaimedToday();
    SetInteractable(menu.dailyClaimButton, !claimed);
    SceneRefs::SetText(menu.dailyClaimLabel, claimed ? "COME BACK TOMORROW" : "CLAIM DAY " + std::to_string(nextDay));
}

void MenuDailyPanels::OnDailyClaimClicked(MenuController& menu)
{
    Engine::Ref<DailyLoginManager> login = DailyLoginManager::Instance();
    if (!login || !login->ClaimToday()) {
        return;
    }
    if (Engine::Ref<AudioManager> audio = AudioManager::Instance()) {
        if (login->CurrentStreakDay() > 6) {
            audio->PlayStreakMilestone();
        } else {
            audio->PlayDailyReward();
        }
    }
    RefreshDailyStreakUI(menu);
    menu.RefreshBalances();
}

void MenuDailyPanels::RefreshMysteryUI(MenuController& menu)
{
    Engine::Ref<DailyMysteryManager> mystery = DailyMysteryManager::Instance();
    if (!mystery) {
        return;
    }
    const bool opened = mystery->OpenedToday();
    ShowBoxOpened(menu, opened);
    SceneRefs::SetText(menu.mysteryOpenLabel, opened ? "OPENED" : "OPEN BOX");
    SetInteractable(menu.mysteryOpenButton, !opened);
    SceneRefs::SetText(menu.mysteryRewardText,
                       opened ? "Come back tomorrow for another mystery reward." : "Tap to roll a random reward!");
}

void MenuDailyPanels::OnMysteryOpenClicked(MenuController& menu)
{
    Engine::Ref<DailyMysteryManager> mystery = DailyMysteryManager::Instance();
    if (!mystery) {
        return;
    }
    const std::optional<DailyMysteryManager::MysteryReward> prize = mystery->Open();
    if (!prize) {
        return;
    }
    if (Engine::Ref<AudioManager> audio = AudioManager::Instance()) {
        audio->PlayMysteryBox();
    }
    RefreshMysteryUI(menu);
    SceneRefs::SetText(menu.mysteryRewardText, "🎉  " + prize->label + "  🎉");
    menu.RefreshBalances();
}

void MenuDailyPanels::RefreshQuestsUI(MenuController& menu)
{
    Engine::Ref<DailyQuestManager> quests = DailyQuestManager::Instance();
    if (!quests) {
        return;
    }
    const std::vector<DailyQuestManager::Quest>& active = quests->ActiveQuests();
    for (int row = 0; row < QuestRows; ++row) {
        if (row < static_cast<int>(active.size())) {
            DrawQuestRow(menu, row, active[static_cast<std::size_t>(row)]);
        } else {
            DrawEmptyQuestRow(menu, row);
        }
    }
}

void MenuDailyPanels::OnQuestClaimClicked(MenuController& menu, int idx)
{
    Engine::Ref<DailyQuestManager> quests = DailyQuestManager::Instance();
    if (!quests || idx < 0 || idx >= static_cast<int>(quests->ActiveQuests().size())) {
        return;
    }
    // Copied: the claim may rewrite the list the id would be read from.
    const std::string id = quests->ActiveQuests()[static_cast<std::size_t>(idx)].id;
    if (!quests->Claim(id)) {
        return;
    }
    if (Engine::Ref<AudioManager> audio = AudioManager::Instance()) {
        audio->PlayQuestComplete();
    }
    RefreshQuestsUI(menu);
    menu.RefreshBalances();
}

} // namespace Kelvaro::UI
