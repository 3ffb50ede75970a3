#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"

#include <functional>
#include <vector>

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}

namespace Kelvaro::Core {
class LevelDefinition;
}

namespace Kelvaro::UI {

// The modal shown when a level's goal is reached: title, spins used, stars, reward chips and continue.
class LevelUpModal : public Engine::Component {
public:
    using Continue = std::function<void()>;

    static constexpr Engine::Color StarActive = Engine::Color::FromBytes(255, 215, 0, 255);

    // --- Set in the scene ---
    Engine::Ref<Engine::CanvasGroup> group;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> subText;
    std::vector<Engine::Ref<Engine::Text>> starTexts;
    Engine::Ref<Engine::Text> rewardText;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::GameObject> coinChipRoot;
    Engine::Ref<Engine::Text> coinChipText;
    Engine::Ref<Engine::GameObject> tokenChipRoot;
    Engine::Ref<Engine::Text> tokenChipText;
    Engine::Ref<Engine::GameObject> gemChipRoot;
    Engine::Ref<Engine::Text> gemChipText;

    void Hide();
    // The level may be absent: then nothing changes.
    void Show(const Core::LevelDefinition* level, int spinsUsed, int stars, int coinReward, int gemReward,
              int tokenReward, Continue onContinue);
    void Show(const Core::LevelDefinition& level, int spinsUsed, int stars, int coinReward, int gemReward,
              int tokenReward, Continue onContinue);
    void Show(const Core::LevelDefinition& level, int spinsUsed, int stars, int coinReward, int gemReward,
              Continue onContinue);
    // The continue button: hides the modal and invokes the callback once.
    void OnContinueClicked();

protected:
    void Awake() override;

private:
    Continue _onContinue;
    int _tokenReward = 0;

    void ShowStars(int stars);
    void ShowRewards(int coinReward, int gemReward);
    static void ShowChip(const Engine::Ref<Engine::GameObject>& root, const Engine::Ref<Engine::Text>& text, int reward);
};

} // namespace Kelvaro::UI
