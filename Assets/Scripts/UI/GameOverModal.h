#pragma once

#include "Engine/Component.h"

#include <functional>

namespace Kelvaro::UI {

// The modal shown when the run ends; only its restart button is offered.
class GameOverModal : public Engine::Component {
public:
    using Action = std::function<void()>;

    void ShowFull(int score, int best, bool canReviveWithAd, bool canReviveWithCoins, int reviveCoinCost,
                  Action onReviveAd, Action onReviveCoins, Action onRestart);
    // The restart button.
    void OnRestartPressed();

    bool IsShown() const { return _shown; }

private:
    Action _onReviveAd;
    Action _onReviveCoins;
    Action _onRestart;
    bool _shown = false;
};

} // namespace Kelvaro::UI
