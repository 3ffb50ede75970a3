#pragma once

#include "Engine/Component.h"

#include <functional>

namespace Kelvaro::Core {
class LevelDefinition;
}

namespace Kelvaro::UI {

// The modal shown when a level's goal is reached; its continue button advances the level.
class LevelUpModal : public Engine::Component {
public:
    using Continue = std::function<void()>;

    void Show(const Core::LevelDefinition& level, int spinsUsed, int stars, int coinReward, int gemReward,
              int tokenReward, Continue onContinue);
    // The continue button: hides the modal and invokes the callback once.
    void OnContinuePressed();

    bool IsShown() const { return _shown; }

private:
    Continue _onContinue;
    bool _shown = false;
};

} // namespace Kelvaro::UI
