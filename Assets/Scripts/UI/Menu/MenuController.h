#pragma once

#include "Core/TokenEconomy.h"
#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "UI/Account/MenuAccountPanel.h"
#include "UI/Account/MenuRewardsPanel.h"
#include "UI/Menu/MenuDailyPanels.h"
#include "UI/Menu/MenuSettingsPanel.h"
#include "UI/Menu/MenuThemeShop.h"
#include "UI/Menu/MenuWatchAdRow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kelvaro::Effects {
class AudioManager;
}

namespace Kelvaro::UI {

class LeaderboardController;
class SpriteNumber;

// The menu scene's controller: the title score, the balances, the play button and the buttons that
// open each panel. It wires every control when it wakes; the panels' contents are drawn by the panel
// parts it owns, each holding its own scene references, and calls with what they need of it. Every
// scene reference is optional: an unset one skips its step.
class MenuController : public Engine::Component {
public:
    static constexpr const char* PlaySceneName = "Play";
    static constexpr const char* MenuSceneName = "Menu";
    static constexpr float ClickLockoutSeconds = 0.25f;
    static constexpr const char* PrefSeenIntro = "kr_seen_intro_v1";
    static constexpr const char* LifetimeBoard = "lifetime";
    static constexpr int DailyWatchAdCap = Core::TokenEconomy::MaxRewardedVideosPerDay;
    static constexpr const char* WatchAdDateKey = "kr_rewardedAdDate";
    static constexpr const char* WatchAdCountKey = "kr_rewardedAdCount";

    // One gift-card tier of the rewards panel.
    struct RewardTier {
        std::int32_t UsdValue;
        std::int32_t TokenCost;
        std::string TierId;
        Engine::Color TierColor;
    };
    // The rewards panel's tiers; the index is the card index. The menu never asks the server for them.
    static inline const std::array<RewardTier, 5> PlaceholderCatalog{{
        {5, Core::TokenEconomy::TokensFor5Dollars, "tier-5usd", Engine::Color::FromBytes(205, 127, 50, 255)},
        {10, Core::TokenEconomy::TokensFor10Dollars, "tier-10usd", Engine::Color::FromBytes(192, 192, 192, 255)},
        {25, Core::TokenEconomy::TokensFor25Dollars, "tier-25usd", Engine::Color::FromBytes(255, 215, 0, 255)},
        {50, Core::TokenEconomy::TokensFor50Dollars, "tier-50usd", Engine::Color::FromBytes(229, 228, 226, 255)},
        {100, Core::TokenEconomy::TokensFor100Dollars, "tier-100usd", Engine::Color::FromBytes(185, 242, 255, 255)},
    }};

    // --- Set in the scene ---
    // Main buttons and title score
    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Button> howToPlayButton;
    Engine::Ref<Engine::Button> settingsButton;
    Engine::Ref<Engine::Button> tokensButton;
    Engine::Ref<SpriteNumber> allTimeScoreNumber;
    // Balance readouts
    Engine::Ref<Engine::Text> coinsText;
    Engine::Ref<Engine::Text> gemsText;
    Engine::Ref<Engine::Text> tokensText;
    // The buttons that open the daily, theme, leaderboard and rewards panels, and the tokens panel from
    // the rewards panel.
    Engine::Ref<Engine::Button> questsButton;
    Engine::Ref<Engine::Button> mysteryButton;
    Engine::Ref<Engine::Button> themesButton;
    Engine::Ref<Engine::Button> leaderboardButton;
    Engine::Ref<Engine::Button> rewardsButton;
    Engine::Ref<Engine::Button> rewardsInfoButton;
    // The panels the controller draws nothing on, with their close buttons: how to play, what tokens
    // are, and the leaderboard, whose controller fills it.
    Engine::Ref<Engine::GameObject> howToPlayModal;
    Engine::Ref<Engine::Button> howToPlayClose;
    Engine::Ref<Engine::GameObject> tokensModal;
    Engine::Ref<Engine::Button> tokensClose;
    Engine::Ref<Engine::GameObject> leaderboardModal;
    Engine::Ref<Engine::Button> leaderboardClose;
    Engine::Ref<LeaderboardController> leaderboardController;
    // The panel parts, each with the scene references it draws on.
    MenuDailyPanels daily;
    MenuThemeShop themeShop;
    MenuSettingsPanel settings;
    MenuRewardsPanel rewards;
    MenuWatchAdRow watchAd;
    MenuAccountPanel account;

    // Activates a panel, brings it in front of its siblings and plays its entrance animation.
    static void Show(const Engine::Ref<Engine::GameObject>& go, bool playSound = true);
    static void Hide(const Engine::Ref<Engine::GameObject>& go, bool playSound = true);
    static void PlayClick();
    // A short scale punch of a tapped button on the game clock; fromRest first ends a running one at scale 1.
    static void PunchButton(const Engine::Ref<Engine::Button>& button, float seconds, bool fromRest = false);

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

    // Rewards panel and redemption.
    void RefreshRewardsUI();
    void OnRewardCardClicked(int idx);
    Engine::Routine ResetBalanceTextAfter(float delay);

    // Rewarded video for tokens.
    static std::string TodayKey();
    static std::int32_t GetWatchAdCountToday();
    static std::int32_t IncrementWatchAdCountToday();
    static std::string BuildIdleWatchAdLabel();
    void OnWatchAdClicked();
    void GrantRewardedVideoTokens(const Engine::Ref<Effects::AudioManager>& audio, const std::string& reasonNote);
    Engine::Routine ResetWatchAdLabelAfter(float delay);

    // Brings the local token balance in line with the server's; started when the controller wakes.
    Engine::Task<void> SyncTokensFromServerAsync();
    // Account: platform sign-in, account deletion, refer a friend.
    void RefreshPlatformSignInStatus();
    void OnPlatformSignInClicked();
    void OnDeleteAccountClicked();
    void OnDeleteCancelClicked();
    void OnDeleteConfirmClicked();
    Engine::Routine RestartAfterDelete();
    void OnReferFriendClicked();

    // The first-run check runs once per process; a test that stands for a fresh process clears it.
    static void ForgetIntroCheck() { _autoIntroCheckedThisSession = false; }

protected:
    void Awake() override;
    // Esc closes the panel in front, as its close button does.
    void Update() override;
    void OnDestroy() override;

private:
    enum class Lockout { None, Here };
    using Action = std::function<void(MenuController&)>;

    static inline bool _autoIntroCheckedThisSession = false;

    double _sceneLoadAt = 0.0;
    bool _returnToRewardsAfterTokens = false;
    // The account manager's account-change handler that keeps the sign-in status current; 0: none.
    int _accountWatch = 0;

    void ShowTitleScore();
    void WireMainRows();
    void WireAccountRows();
    void WireDailyRows();
    void WireThemeRows();
    void WireLeaderboardRows();
    void WireRewardsRows();
    void HidePanelsAtStart();
    void SubmitLifetimeScore();
    void OnLeaderboardOpen();
    void OnRewardsOpen();
    void OnRewardsInfoOpen();
    void ReturnToRewardsAfterTokens();
    // Adds the action to the button's clicks; with Lockout::Here a tap inside the lockout does nothing.
    void Wire(const Engine::Ref<Engine::Button>& button, Lockout lockout, Action action);
    using Panel = Engine::Ref<Engine::GameObject>;
    // The button shows (or hides) the panel with the click sound, then runs `then`.
    void WireShow(const Engine::Ref<Engine::Button>& button, Lockout lockout, const Panel& panel, Action then = {});
    void WireHide(const Engine::Ref<Engine::Button>& button, const Panel& panel, Action then = {});
    // Makes the button the one Esc presses while the panel is the open one in front.
    void AddCloser(const Panel& panel, const Engine::Ref<Engine::Button>& button);
    // Gives each set element of a card array its own click, carrying the element's index.
    void WireEach(const std::vector<Engine::Ref<Engine::Button>>& buttons, void (MenuController::*handler)(int));
    // The close button of the open panel in front of the others; none when no panel is open.
    Engine::Ref<Engine::Button> FrontPanelCloser() const;

    // Each panel with the button Esc presses over it.
    std::vector<std::pair<Panel, Engine::Ref<Engine::Button>>> _closers;
};

} // namespace Kelvaro::UI
