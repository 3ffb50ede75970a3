#include "UI/GameOverModal.h"

#include "Engine/Log.h"

#include <utility>

namespace Kelvaro::UI {

void GameOverModal::ShowFull(int, int, bool, bool, int, Action onReviveAd, Action onReviveCoins, Action onRestart)
{
    _onReviveAd = std::move(onReviveAd);
    _onReviveCoins = std::move(onReviveCoins);
    _onRestart = std::move(onRestart);
    _shown = true;
}

// No interstitial can be ready before the ad network stands, so the restart never waits for one.
void GameOverModal::OnRestartPressed()
{
    Engine::Log::Info("[GameOverModal] Interstitial not ready — restarting without ad.");
    _shown = false;
    if (_onRestart) {
        _onRestart();
    }
}

} // namespace Kelvaro::UI
