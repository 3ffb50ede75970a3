/*
 * Draws the daily streak, mystery box and quest panels and answers their claim taps. Each refresh
 * reads the state from the matching daily manager and writes it to the scene controls, so the
 * panels keep no copy of progress. A claim handler asks the manager to claim first and goes on to
 * the sound, the redraw and the menu's balances if that succeeds. Without the manager, both
 * refreshes and claims return early and the controls stay as they were.
 */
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

// The next day is tested first, so it wins when it also lies within the streak. With nextDay 4 and
// streak 3, days 1 to 3 get the streak tint, day 4 the next-day tint and days 5 to 7 the later
// tint.
Engine::Color DayTint(int day, int nextDay, int streak)
{
    if (day == nextDay) {
        return MenuDailyPanels::TintNextDay;
    }
    return day <= streak ? MenuDailyPanels::TintStreakDay : MenuDailyPanels::TintLaterDay;
}

// SpentButton takes the opposite flag, true for a spent button, so the value is inverted here.
void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable)
{
    SpentButton::Set(button, !interactable);
}

// An opened box has its lid up and tilted, and a tick where its question mark was.
void ShowBoxOpened(const MenuDailyPanels& panels, bool opened)
{
    // The position is computed from the stored closed position, not from where the lid is now, so
    // repeated refreshes don't push it further.
    if (panels.mysteryBoxLid) {
        panels.mysteryBoxLid->SetAnchoredPosition(panels.mysteryBoxLidClosedAt + (opened ? MenuDailyPanels::LidLift : Engine::Vector2{}));
        panels.mysteryBoxLid->SetLocalRotationZ(opened ? MenuDailyPanels::LidTilt : 0.0f);
    }
    SceneRefs::SetText(panels.mysteryBoxMark, opened ? "✓" : "?");
}

std::string QuestLabel(const DailyQuestManager::Quest& quest)
{
    // The reward goes on a second line, sized by a rich-text tag inside the same label.
    return quest.label + "\n<size=" + std::to_string(MenuDailyPanels::QuestRewardSize) + ">" + quest.RewardLabel() + "</size>";
}

std::string ClaimCaption(const DailyQuestManager::Quest& quest)
{
    // Claimed is tested before done, because a finished quest that has been paid would otherwise
    // still read CLAIM.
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
    // Progress 3 of 5 gives 0.6, and 7 of 5 is cut to 1. The cast avoids integer division, and a
    // goal of zero or less gives an empty bar instead of a division by zero.
    const float share = quest.goal > 0 ? std::clamp(static_cast<float>(quest.progress) / quest.goal, 0.0f, 1.0f) : 0.0f;
    Engine::Ref<Engine::RectTransform> rect = bar->GetRectTransform();
    // The anchor's y is written back unchanged, so the bar's height is left alone.
    rect->SetAnchorMax({share, rect->AnchorMax().y});
}

void DrawQuestRow(const MenuDailyPanels& panels, int row, const DailyQuestManager::Quest& quest)
{
    SceneRefs::SetText(SceneRefs::At(panels.questLabels, row), QuestLabel(quest));
    SceneRefs::SetText(SceneRefs::At(panels.questProgress, row), std::to_string(quest.progress) + "/" + std::to_string(quest.goal));
    SetFill(SceneRefs::At(panels.questFillBars, row), quest);
    // A claim needs a quest that is both done and not yet paid.
    SetInteractable(SceneRefs::At(panels.questClaimButtons, row), quest.Done() && !quest.claimed);
    SceneRefs::SetText(SceneRefs::At(panels.questClaimLabels, row), ClaimCaption(quest));
}

// A row without a quest today; its bar keeps the fill it had.
void DrawEmptyQuestRow(const MenuDailyPanels& panels, int row)
{
    SceneRefs::SetText(SceneRefs::At(panels.questLabels, row), "—");
    SceneRefs::SetText(SceneRefs::At(panels.questProgress, row), "");
    SetInteractable(SceneRefs::At(panels.questClaimButtons, row), false);
    SceneRefs::SetText(SceneRefs::At(panels.questClaimLabels, row), "");
}

} // namespace

bool MenuDailyPanels::IsStreakShown() const
{
    return dailyStreakModal && dailyStreakModal->ActiveSelf();
}

// Opens the streak panel unasked while today's reward is unclaimed. It is filled before it is
// shown, so it doesn't appear with old contents, and the false argument opens it without the
// sound.
void MenuDailyPanels::TryAutoShowDailyStreak()
{
    Engine::Ref<DailyLoginManager> login = DailyLoginManager::Instance();
    if (!login || !dailyStreakModal || login->ClaimedToday()) {
        return;
    }
    RefreshDailyStreakUI();
    MenuController::Show(dailyStreakModal, false);
}

void MenuDailyPanels::RefreshDailyStreakUI()
{
    Engine::Ref<DailyLoginManager> login = DailyLoginManager::Instance();
    if (!login) {
        return;
    }
    const int nextDay = login->NextClaimDay();
    const int streakDay = login->CurrentStreakDay();
    for (int i = 0; i < StreakDays; ++i) {
        // Array slots count from 0 and days from 1, so slot 0 is day 1. The same slot indexes the
        // Rewards table, which must hold at least StreakDays entries.
        const int day = i + 1;
        SceneRefs::SetText(SceneRefs::At(dailyDayLabels, i), "DAY " + std::to_string(day));
        SceneRefs::SetText(SceneRefs::At(dailyDayRewards, i), DailyLoginManager::Rewards[static_cast<std::size_t>(i)].label);
        if (Engine::Ref<Engine::Image> background = SceneRefs::At(dailyDayBackgrounds, i)) {
            background->color = DayTint(day, nextDay, streakDay);
        }
    }
    const bool claimed = login->ClaimedToday();
    SetInteractable(dailyClaimButton, !claimed);
    SceneRefs::SetText(dailyClaimLabel, claimed ? "COME BACK TOMORROW" : "CLAIM DAY " + std::to_string(nextDay));
}

void MenuDailyPanels::OnDailyClaimClicked(MenuController& menu)
{
    Engine::Ref<DailyLoginManager> login = DailyLoginManager::Instance();
    if (!login || !login->ClaimToday()) {
        return;
    }
    if (Engine::Ref<AudioManager> audio = AudioManager::Instance()) {
        // The streak is read after the claim has gone through. Day 6 plays the daily sound, day 7
        // and above the milestone sound.
        if (login->CurrentStreakDay() > 6) {
            audio->PlayStreakMilestone();
        } else {
            audio->PlayDailyReward();
        }
    }
    RefreshDailyStreakUI();
    menu.RefreshBalances();
}

void MenuDailyPanels::RefreshMysteryUI()
{
    Engine::Ref<DailyMysteryManager> box = DailyMysteryManager::Instance();
    if (!box) {
        return;
    }
    const bool opened = box->OpenedToday();
    ShowBoxOpened(*this, opened);
    SceneRefs::SetText(mysteryOpenLabel, opened ? "OPENED" : "OPEN BOX");
    SetInteractable(mysteryOpenButton, !opened);
    SceneRefs::SetText(mysteryRewardText,
                       opened ? "Come back tomorrow for another mystery reward." : "Tap to roll a random reward!");
}

void MenuDailyPanels::OnMysteryOpenClicked(MenuController& menu)
{
    Engine::Ref<DailyMysteryManager> box = DailyMysteryManager::Instance();
    if (!box) {
        return;
    }
    const std::optional<DailyMysteryManager::MysteryReward> prize = box->Open();
    // An empty result means no prize was given, so the panel and balances are left untouched.
    if (!prize) {
        return;
    }
    if (Engine::Ref<AudioManager> audio = AudioManager::Instance()) {
        audio->PlayMysteryBox();
    }
    RefreshMysteryUI();
    // This has to follow the refresh, which writes the come-back text into the same label. The
    // prize stays visible until the next refresh replaces it.
    SceneRefs::SetText(mysteryRewardText, "🎉  " + prize->label + "  🎉");
    menu.RefreshBalances();
}

void MenuDailyPanels::RefreshQuestsUI()
{
    Engine::Ref<DailyQuestManager> manager = DailyQuestManager::Instance();
    if (!manager) {
        return;
    }
    const std::vector<DailyQuestManager::Quest>& active = manager->ActiveQuests();
    for (int row = 0; row < QuestRows; ++row) {
        // Rows follow the order of the active list. With two active quests the third row is drawn
        // empty, and quests beyond QuestRows are not drawn.
        if (row < static_cast<int>(active.size())) {
            DrawQuestRow(*this, row, active[static_cast<std::size_t>(row)]);
        } else {
            DrawEmptyQuestRow(*this, row);
        }
    }
}

void MenuDailyPanels::OnQuestClaimClicked(MenuController& menu, int idx)
{
    Engine::Ref<DailyQuestManager> manager = DailyQuestManager::Instance();
    // The index is the row's place in the active list, which can be shorter than the number of
    // rows, so it is checked before use.
    if (!manager || idx < 0 || idx >= static_cast<int>(manager->ActiveQuests().size())) {
        return;
    }
    // Copied: the claim may rewrite the list the id would be read from.
    const std::string id = manager->ActiveQuests()[static_cast<std::size_t>(idx)].id;
    if (!manager->Claim(id)) {
        return;
    }
    if (Engine::Ref<AudioManager> audio = AudioManager::Instance()) {
        audio->PlayQuestComplete();
    }
    RefreshQuestsUI();
    menu.RefreshBalances();
}

} // namespace Kelvaro::UI
