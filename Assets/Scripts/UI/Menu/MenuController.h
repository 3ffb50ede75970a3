#pragma once

#include "Core/TokenEconomy.h"
#include "Engine/Base/Color.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvaro::Effects {
class AudioManager;
}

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
    // The box's lid, where it sits closed, and the mark on its front.
    Engine::Ref<Engine::RectTransform> mysteryBoxLid;
    Engine::Vector2 mysteryBoxLidClosedAt;
    Engine::Ref<Engine::Text> mysteryBoxMark;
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
    // Rewards (gift-card redemption)
    Engine::Ref<Engine::Button> rewardsButton;
    Engine::Ref<Engine::GameObject> rewardsModal;
    Engine::Ref<Engine::Button> rewardsCloseButton;
    std::vector<Engine::Ref<Engine::Button>> rewardCardButtons;
    std::vector<Engine::Ref<Engine::Text>> rewardCardBrandLabels;
    std::vector<Engine::Ref<Engine::Text>> rewardCardValueLabels;
    std::vector<Engine::Ref<Engine::Text>> rewardCardCostLabels;
    std::vector<Engine::Ref<Engine::Image>> rewardCardBrandBgs;
    std::vector<Engine::Ref<Engine::Image>> rewardCardActionImages;
    Engine::Ref<Engine::Text> rewardsTokenBalanceText;
    std::shared_ptr<const Engine::Sprite> spriteRedeemBtn;
    std::vector<Engine::Ref<Engine::Image>> rewardCardValueImages;
    std::vector<std::shared_ptr<const Engine::Sprite>> spriteRewardAmounts;
    Engine::Ref<VerificationFlowController> verificationFlow;
    // Tokens information from the rewards panel
    Engine::Ref<Engine::Button> rewardsInfoButton;
    // Watch a video for tokens
    Engine::Ref<Engine::Button> rewardsWatchAdButton;
    Engine::Ref<Engine::Text> rewardsWatchAdLabel;
    // Refer a friend
    Engine::Ref<Engine::Button> referFriendButton;
    Engine::Ref<Engine::Text> referFriendLabel;
    // Account deletion: the panel and its three views, one active at a time
    Engine::Ref<Engine::Button> deleteAccountBtn;
    Engine::Ref<Engine::GameObject> deleteConfirmModal;
    Engine::Ref<Engine::Button> deleteConfirmBtn;
    Engine::Ref<Engine::Button> deleteCancelBtn;
    Engine::Ref<Engine::Text> deleteStatusText;
    Engine::Ref<Engine::GameObject> deleteConfirmView;
    Engine::Ref<Engine::GameObject> deleteInFlightView;
    Engine::Ref<Engine::GameObject> deleteDoneView;
    // Platform sign-in
    Engine::Ref<Engine::Button> platformSignInBtn;
    Engine::Ref<Engine::Text> platformSignInLabel;
    Engine::Ref<Engine::Text> platformSignInStatus;
    std::shared_ptr<const Engine::Sprite> spritePlatformSignIn;
    std::shared_ptr<const Engine::Sprite> spritePlatformSignedIn;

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
    // Shows (or hides) the panel field with the click sound, then runs `then`.
    using PanelField = Engine::Ref<Engine::GameObject> MenuController::*;
    void WireShow(const Engine::Ref<Engine::Button>& button, Lockout lockout, PanelField panel, Action then = {});
    void WireHide(const Engine::Ref<Engine::Button>& button, PanelField panel, Action then = {});
    // Gives each set element of a card array its own click, carrying the element's index.
    void WireEach(const std::vector<Engine::Ref<Engine::Button>>& buttons, void (MenuController::*handler)(int));
    // The close button of the open panel in front of the others; none when no panel is open.
    Engine::Ref<Engine::Button> FrontPanelCloser() const;

    // Each panel with its close button, as WireHide wired them.
    std::vector<std::pair<PanelField, Engine::Ref<Engine::Button>>> _closers;
};

} // namespace Kelvaro::UI
