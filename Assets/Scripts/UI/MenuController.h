#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kelvaro::UI {

class LeaderboardController;
class SpriteNumber;
class VerificationFlowController;

// The menu scene's controller: the title score, the balances, the play button and the buttons that
// open each panel. It wires every control when it wakes; the panels' contents are drawn by the
// panel parts it calls. Every scene reference is optional: an unset one skips its step.
class MenuController : public Engine::Component {
public:
    static constexpr const char* PlaySceneName = "Play";
    static constexpr const char* MenuSceneName = "Menu";
    static constexpr float ClickLockoutSeconds = 0.25f;
    static constexpr const char* PrefSeenIntro = "kr_seen_intro_v1";
    static constexpr const char* LifetimeBoard = "lifetime";

    // --- Set in the scene ---
    // Main buttons and title score
    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Button> howToPlayButton;
    Engine::Ref<Engine::Button> settingsButton;
    Engine::Ref<Engine::Button> tokensButton;
    Engine::Ref<SpriteNumber> allTimeScoreNumber;
    // Panels and their close buttons
    Engine::Ref<Engine::GameObject> howToPlayModal;
    Engine::Ref<Engine::GameObject> settingsModal;
    Engine::Ref<Engine::GameObject> tokensModal;
    Engine::Ref<Engine::Button> howToPlayClose;
    Engine::Ref<Engine::Button> settingsClose;
    Engine::Ref<Engine::Button> tokensClose;
    // Balance readouts
    Engine::Ref<Engine::Text> coinsText;
    Engine::Ref<Engine::Text> gemsText;
    Engine::Ref<Engine::Text> tokensText;
    // Settings audio controls
    Engine::Ref<Engine::Button> soundToggleButton;
    Engine::Ref<Engine::Text> soundToggleLabel;
    Engine::Ref<Engine::Slider> volumeSlider;
    std::shared_ptr<const Engine::Sprite> spriteSoundOn;
    std::shared_ptr<const Engine::Sprite> spriteSoundOff;
    // Daily login streak panel
    Engine::Ref<Engine::GameObject> dailyStreakModal;
    std::vector<Engine::Ref<Engine::Text>> dailyDayLabels;
    std::vector<Engine::Ref<Engine::Text>> dailyDayRewards;
    std::vector<Engine::Ref<Engine::Image>> dailyDayBackgrounds;
    Engine::Ref<Engine::Button> dailyClaimButton;
    Engine::Ref<Engine::Text> dailyClaimLabel;
    Engine::Ref<Engine::Button> dailyCloseButton;
    // Daily mystery box panel
    Engine::Ref<Engine::Button> mysteryButton;
    Engine::Ref<Engine::GameObject> mysteryModal;
    Engine::Ref<Engine::Button> mysteryOpenButton;
    Engine::Ref<Engine::Text> mysteryOpenLabel;
    Engine::Ref<Engine::Text> mysteryRewardText;
    Engine::Ref<Engine::Button> mysteryCloseButton;
    // Daily quests panel (three quests)
    Engine::Ref<Engine::Button> questsButton;
    Engine::Ref<Engine::GameObject> questsModal;
    std::vector<Engine::Ref<Engine::Text>> questLabels;
    std::vector<Engine::Ref<Engine::Text>> questProgress;
    std::vector<Engine::Ref<Engine::Image>> questFillBars;
    std::vector<Engine::Ref<Engine::Button>> questClaimButtons;
    std::vector<Engine::Ref<Engine::Text>> questClaimLabels;
    Engine::Ref<Engine::Button> questsCloseButton;
    // Theme shop
    Engine::Ref<Engine::Button> themesButton;
    Engine::Ref<Engine::GameObject> themesModal;
    Engine::Ref<Engine::Button> themesCloseButton;
    std::vector<Engine::Ref<Engine::Button>> themeCardButtons;
    std::vector<Engine::Ref<Engine::Text>> themeCardLabels;
    std::vector<Engine::Ref<Engine::Image>> themeCardPreviews;
    std::vector<Engine::Ref<Engine::GameObject>> themeCardSelectedTicks;
    std::vector<Engine::Ref<Engine::Text>> themeCardCostLabels;
    std::vector<Engine::Ref<Engine::GameObject>> themeCardCostRows;
    std::vector<Engine::Ref<Engine::Image>> themeCardActionImages;
    std::vector<Engine::Ref<Engine::Image>> themeCardCostIcons;
    std::shared_ptr<const Engine::Sprite> spriteShopBtnBuy;
    std::shared_ptr<const Engine::Sprite> spriteShopBtnEquip;
    std::shared_ptr<const Engine::Sprite> spriteShopBtnEquipped;
    std::shared_ptr<const Engine::Sprite> spriteShopCostGem;
    std::shared_ptr<const Engine::Sprite> spriteShopCostCoin;
    Engine::Ref<Engine::Text> shopCoinBalanceText;
    Engine::Ref<Engine::Text> shopGemBalanceText;
    // Leaderboard
    Engine::Ref<Engine::Button> leaderboardButton;
    Engine::Ref<Engine::GameObject> leaderboardModal;
    Engine::Ref<Engine::Button> leaderboardClose;
    Engine::Ref<LeaderboardController> leaderboardController;
    // Rewards: the redemption flow a reward card starts
    Engine::Ref<VerificationFlowController> verificationFlow;

    // Activates a panel, brings it in front of its siblings and plays its entrance animation.
    static void Show(const Engine::Ref<Engine::GameObject>& go, bool playSound = true);
    static void Hide(const Engine::Ref<Engine::GameObject>& go, bool playSound = true);
    static void PlayClick();

    // True for the first quarter second of real time after the controller woke.
    bool ClickLocked() const;
    void RefreshBalances();
    void OnPlayClicked();
    void TryAutoShowFirstRunIntro();

    // Daily panels.
    void TryAutoShowDailyStreak();
    void RefreshDailyStreakUI();
    void OnDailyClaimClicked();
    void RefreshMysteryUI();
    void OnMysteryOpenClicked();
    void RefreshQuestsUI();
    void OnQuestClaimClicked(int idx);

    // Theme shop.
    void RefreshThemesUI();
    void OnThemeCardClicked(int idx);

    // Settings panel.
    void RefreshAudioControls();
    void OnSoundToggle();
    void OnVolumeChanged(float v);

    // The first-run check runs once per process; a test that stands for a fresh process clears it.
    static void ForgetIntroCheck() { _autoIntroCheckedThisSession = false; }

protected:
    void Awake() override;

private:
    enum class Lockout { None, Here };
    using Action = std::function<void(MenuController&)>;

    static inline bool _autoIntroCheckedThisSession = false;

    double _sceneLoadAt = 0.0;

    void ShowTitleScore();
    void WireMainRows();
    void WireDailyRows();
    void WireThemeRows();
    void WireLeaderboardRows();
    void HidePanelsAtStart();
    void SubmitLifetimeScore();
    void OnLeaderboardOpen();
    // Adds the action to the button's clicks; with Lockout::Here a tap inside the lockout does nothing.
    void Wire(const Engine::Ref<Engine::Button>& button, Lockout lockout, Action action);
    // Shows (or hides) the panel field with the click sound, then runs `then`.
    using PanelField = Engine::Ref<Engine::GameObject> MenuController::*;
    void WireShow(const Engine::Ref<Engine::Button>& button, Lockout lockout, PanelField panel, Action then = {});
    void WireHide(const Engine::Ref<Engine::Button>& button, PanelField panel, Action then = {});
    // Gives each set element of a card array its own click, carrying the element's index.
    void WireEach(const std::vector<Engine::Ref<Engine::Button>>& buttons, void (MenuController::*handler)(int));
};

} // namespace Kelvaro::UI
