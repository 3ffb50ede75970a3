/*
 * Presents a finished level's result and waits for the player to continue. The reference overloads
 * of Show forward to the pointer one, which stores the callback, fills the texts, stars and
 * rewards, and makes the modal visible last. OnContinueClicked hides it and hands control to the
 * callback. Awake leaves the modal hidden, so nothing appears until Show is called.
 */
#include "UI/Hud/LevelUpModal.h"

#include "Core/LevelDefinition.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "UI/ModalGroup.h"

#include <string>
#include <utility>

namespace Kelvaro::UI {

void LevelUpModal::Awake()
{
    if (continueButton) {
        Engine::Ref<LevelUpModal> self = this;
        continueButton->onClick.AddListener([self] {
            if (self) {
                self->OnContinueClicked();
            }
        });
    }
    Hide();
}

void LevelUpModal::Hide()
{
    ModalGroup::SetShown(group, false);
}

void LevelUpModal::Show(const Core::LevelDefinition& level, int spinsUsed, int stars, int coinReward, int gemReward,
                        int tokenReward, Continue onContinue)
{
    Show(&level, spinsUsed, stars, coinReward, gemReward, tokenReward, std::move(onContinue));
}

void LevelUpModal::Show(const Core::LevelDefinition& level, int spinsUsed, int stars, int coinReward, int gemReward,
                        Continue onContinue)
{
    // Callers without a token reward pass zero, which hides the token chip.
    Show(&level, spinsUsed, stars, coinReward, gemReward, 0, std::move(onContinue));
}

void LevelUpModal::Show(const Core::LevelDefinition* level, int spinsUsed, int stars, int coinReward, int gemReward,
                        int tokenReward, Continue onContinue)
{
    if (level == nullptr) {
        return;
    }
    _onContinue = std::move(onContinue);
    // Must be set before ShowRewards, which reads the token amount from this field while coins and
    // gems arrive as arguments.
    _tokenReward = tokenReward;
    if (titleText) {
        titleText->text = Engine::TextFormat::Format("LEVEL {0} COMPLETE!", level->Number);
    }
    if (subText) {
        subText->text = Engine::TextFormat::Format("{0} · used {1} spins", level->Name, spinsUsed);
    }
    ShowStars(stars);
    ShowRewards(coinReward, gemReward);
    ModalGroup::SetShown(group, true);
}

void LevelUpModal::ShowStars(int stars)
{
    for (std::size_t i = 0; i < starTexts.size(); ++i) {
        const Engine::Ref<Engine::Text>& star = starTexts[i];
        if (!star) {
            continue;
        }
        // Two stars light the texts at index 0 and 1 and hide the rest. Zero hides them all, and a
        // count above the number of texts lights every one.
        const bool earned = static_cast<int>(i) < stars;
        star->GetGameObject()->SetActive(earned);
        if (earned) {
            star->text = "⭐";
            star->color = StarActive;
        }
    }
}

void LevelUpModal::ShowRewards(int coinReward, int gemReward)
{
    ShowChip(coinChipRoot, coinChipText, coinReward);
    ShowChip(tokenChipRoot, tokenChipText, _tokenReward);
    ShowChip(gemChipRoot, gemChipText, gemReward);
    // The single line is a fallback for a layout without a coin chip. There, 500 coins, no tokens
    // and 3 gems read "+500 coins   +3 gems"; coins are listed even at zero.
    if (!rewardText || coinChipRoot) {
        return;
    }
    std::string line = "+" + Engine::TextFormat::GroupDigits(coinReward) + " coins";
    if (_tokenReward > 0) {
        line += "   +" + Engine::TextFormat::GroupDigits(_tokenReward) + " tokens";
    }
    if (gemReward > 0) {
        line += "   +" + std::to_string(gemReward) + " gems";
    }
    rewardText->text = line;
}

void LevelUpModal::ShowChip(const Engine::Ref<Engine::GameObject>& root, const Engine::Ref<Engine::Text>& text, int reward)
{
    // A zero or negative reward hides the chip and leaves its old text unseen.
    const bool shown = reward > 0;
    if (root) {
        root->SetActive(shown);
    }
    if (shown && text) {
        text->text = "+" + Engine::TextFormat::GroupDigits(reward);
    }
}

void LevelUpModal::OnContinueClicked()
{
    // Hidden before the callback, so a callback that shows the next result on this same modal is
    // not closed again.
    Hide();
    // Forget the callback before invoking it, so a second press cannot advance twice.
    Continue onContinue = std::exchange(_onContinue, nullptr);
    if (onContinue) {
        onContinue();
    }
}

} // namespace Kelvaro::UI
