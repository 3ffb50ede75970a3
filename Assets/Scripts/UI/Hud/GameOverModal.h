#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class CanvasGroup;
class Text;
}

namespace Kelvaro::UI {

// The modal shown when the run ends: a restart, with an interstitial first when one is ready, and,
// while a revive is allowed and a rewarded video is ready, a revive for watching that video.
class GameOverModal : public Engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr float HighScoreY = -310.0f;
    static constexpr const char* WatchToContinueSprite = "UI/Btn_WatchToContinue";
    static constexpr const char* StartOverSprite = "UI/Btn_StartOver";
    static constexpr const char* ReviveAdText = "▶  WATCH AD TO CONTINUE";
    // It opens the moment the last piece lands: for this long (real time) its buttons ignore taps, so
    // the tap that placed the piece, or the next one meant for the reels, chooses nothing.
    static constexpr double TapGuardSeconds = 0.5;

    // --- Set in the scene ---
    Engine::Ref<Engine::CanvasGroup> group;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<Engine::Text> highScoreText;
    Engine::Ref<Engine::Button> restartButton;
    Engine::Ref<Engine::Text> restartButtonLabel;
    Engine::Ref<Engine::Button> reviveAdButton;
    Engine::Ref<Engine::Text> reviveAdLabel;
    Engine::Ref<Engine::Button> reviveCoinButton;
    Engine::Ref<Engine::Text> reviveCoinLabel;

    void HideImmediate();
    // Offers the revive by video when canReviveAd; onReviveAd runs once its video was watched to the end.
    // The revive for coins is never offered, so its permission, price and callback are unused.
    void ShowFull(int score, int highScore, bool canReviveAd, bool canReviveCoins, int coinCost, Action onReviveAd,
                  Action onReviveCoin, Action onRestart);
    void Show(int score, int highScore, Action onRestart);

protected:
    void Awake() override;

private:
    Action _onRestart;
    Action _onReviveAd;
    double _shownAt = 0.0;

    static void ApplySpriteIfFound(const Engine::Ref<Engine::Button>& btn, const std::string& resourcePath,
                                   const Engine::Ref<Engine::Text>& label);
    static void HideButton(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::Text>& label);
    bool JustOpened() const;
    void OnRestartClicked();
    void OnReviveAdClicked();
    void FinishReviveAd(bool earned);
    void FinishRestart();
};

} // namespace Kelvaro::UI
