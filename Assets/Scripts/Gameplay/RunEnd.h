#pragma once

#include <functional>

namespace Kelvaro::Gameplay {

class GameManager;

// The end of a run: the game-over check and its modal, the revives a run allows and the restart.
// Counts the revives used this run; the manager passes itself to each call.
class RunEnd {
public:
    void CheckGameOver(GameManager& manager);
    bool CanRevive() const;
    bool CanReviveWithCoins(const GameManager& manager) const;
    bool CanReviveWithAd() const;
    void ReviveAfterWatchedVideo(GameManager& manager);
    void ReviveWithCoins(GameManager& manager);
    void ReviveWithAd(GameManager& manager, std::function<void()> onComplete);
    void RestartGame(GameManager& manager);

private:
    void TriggerGameOver(GameManager& manager);
    void DoRevive(GameManager& manager);

    int _revivesUsedThisRun = 0;
};

} // namespace Kelvaro::Gameplay
