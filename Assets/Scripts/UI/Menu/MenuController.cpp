/*
 * Runs the main menu: wires its buttons, shows and hides its panels, prints the balances and hands
 * the work of the daily, theme, rewards, settings and account panels to their own objects. Awake
 * sets everything up in one pass; afterwards clicks drive the menu through handlers registered by
 * Wire, WireShow and WireHide. Those handlers test a reference to the controller, and can ignore
 * clicks for a short time after the scene loads. WireHide and AddCloser also fill the list that
 * Update searches on Esc, so a panel closes through its own button either way.
 */
#include "UI/Menu/MenuController.h"

#include "Backend/AuthManager.h"
#include "Backend/LeaderboardService.h"
#include "Backend/TokenWallet.h"
#include "Effects/Ads/AdManager.h"
#include "Effects/Audio/AudioManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Events/Keyboard.h"
#include "Engine/Loop/Time.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/StartingBalances.h"
#include "UI/Account/VerificationFlowController.h"
#include "UI/Menu/LeaderboardController.h"
#include "UI/Menu/MenuTokenSync.h"
#include "UI/ModalAnimator.h"
#include "UI/Text/SpriteNumber.h"

#include <string>
#include <utility>

namespace Kelvaro::UI {

namespace {

// Added to the scale, so a button at rest swells to about 1.1 at the most.
constexpr float ButtonPunch = 0.1f;
constexpr int ButtonPunchVibrato = 4;
constexpr float ButtonPunchElasticity = 0.6f;
constexpr float LeaderboardPunchSeconds = 0.2f;

// A key that was never stored reads as 0.
void WriteBalance(const Engine::Ref<Engine::Text>& label, const char* key)
{
    if (label) {
        label->text = Engine::TextFormat::GroupDigits(Engine::PlayerPrefs::GetInt(key, 0));
    }
}

using Gameplay::GameManager;

} // namespace

void MenuController::Awake()
{
    // Taken first, as ClickLocked measures the lockout from here.
    _sceneLoadAt = Engine::Time::RealtimeSinceStartup();
    ShowTitleScore();
    WireMainRows();
    WireAccountRows();
    HidePanelsAtStart();
    WireDailyRows();
    WireThemeRows();
    WireLeaderboardRows();
    WireRewardsRows();
    Hide(rewards.rewardsModal, false);
    // Before RefreshBalances, so that the keys filled in here are there when the labels read them.
    Gameplay::StartingBalances::StoreWhereMissing();
    RefreshBalances();
    RefreshAudioControls();
    SubmitLifetimeScore();
    // The play scene hides the banner as it goes; the menu wants it back on each return.
    if (Engine::Ref<Effects::AdManager> ads = Effects::AdManager::Instance()) {
        ads->ShowBanner();
    }
    // Before the intro, which holds back when it finds the streak panel open.
    TryAutoShowDailyStreak();
    TryAutoShowFirstRunIntro();
    // Not waited for: the menu goes on with the balance already on show while the sync runs.
    SyncTokensFromServerAsync().Forget();
}

void MenuController::OnDestroy()
{
    const Engine::Ref<Backend::AuthManager> auth = Backend::AuthManager::Instance();
    // The account manager can outlive this menu, so the watch is taken off; 0 means none was
    // added.
    if (auth && _accountWatch != 0) {
        auth->OnAccountChanged().Remove(_accountWatch);
    }
}

void MenuController::Show(const Engine::Ref<Engine::GameObject>& go, bool playSound)
{
    if (!go) {
        return;
    }
    go->SetActive(true);
    // FrontPanelCloser relies on this order to tell which panel Esc closes.
    go->GetTransform()->SetAsLastSibling();
    ModalAnimator::PunchIn(go);
    if (playSound) {
        PlayClick();
    }
}

void MenuController::Hide(const Engine::Ref<Engine::GameObject>& go, bool playSound)
{
    if (!go) {
        return;
    }
    go->SetActive(false);
    if (playSound) {
        PlayClick();
    }
}

void MenuController::PlayClick()
{
    if (Engine::Ref<Effects::AudioManager> audio = Effects::AudioManager::Instance()) {
        audio->PlayClick();
    }
}

void MenuController::PunchButton(const Engine::Ref<Engine::Button>& button, float seconds, bool fromRest)
{
    if (!button) {
        return;
    }
    const Engine::Ref<Engine::RectTransform> rect = Engine::RefCast<Engine::RectTransform>(button->GetTransform());
    if (!rect) {
        return;
    }
    // A punch works from the scale it finds, so one begun during another would take a swollen
    // button as its rest size. Killing the tweens and resetting to 1 prevents that.
    if (fromRest) {
        Engine::Tweens::Kill(rect);
        rect->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    const Engine::Vector3 punch{ButtonPunch, ButtonPunch, ButtonPunch};
    Engine::Tweens::PunchScale(rect, punch, seconds, ButtonPunchVibrato, ButtonPunchElasticity);
}

bool MenuController::ClickLocked() const
{
    // Real time, so a paused or slowed time scale does not stretch the lockout.
    return Engine::Time::RealtimeSinceStartup() - _sceneLoadAt < ClickLockoutSeconds;
}

void MenuController::RefreshBalances()
{
    WriteBalance(coinsText, GameManager::PrefCoins);
    WriteBalance(gemsText, GameManager::PrefGems);
    // Tokens are asked of the wallet, not read from a PlayerPrefs key like the two above.
    if (tokensText) {
        tokensText->text = Engine::TextFormat::GroupDigits(Backend::TokenWallet::Balance());
    }
}

void MenuController::OnPlayClicked()
{
    PlayClick();
    Engine::Log::Info("[Menu] Loading Play scene…");
    Engine::SceneManager::LoadScene(PlaySceneName);
}

void MenuController::TryAutoShowFirstRunIntro()
{
    if (_autoIntroCheckedThisSession) {
        return;
    }
    // Set before the other tests, so the check is spent even when the intro ends up not shown.
    _autoIntroCheckedThisSession = true;
    if (Engine::PlayerPrefs::GetInt(PrefSeenIntro, 0) == 1 || !howToPlayModal) {
        return;
    }
    // The streak panel the start-up has just shown comes first; the intro waits for a later start.
    if (daily.IsStreakShown()) {
        return;
    }
    Show(howToPlayModal, false);
    // Stored only after the panel is shown, so a start that skipped the intro leaves it due.
    Engine::PlayerPrefs::SetInt(PrefSeenIntro, 1);
    Engine::PlayerPrefs::Save();
}

void MenuController::TryAutoShowDailyStreak()
{
    daily.TryAutoShowDailyStreak();
}

void MenuController::RefreshDailyStreakUI()
{
    daily.RefreshDailyStreakUI();
}

void MenuController::OnDailyClaimClicked()
{
    daily.OnDailyClaimClicked(*this);
}

void MenuController::RefreshMysteryUI()
{
    daily.RefreshMysteryUI();
}

void MenuController::OnMysteryOpenClicked()
{
    daily.OnMysteryOpenClicked(*this);
}

void MenuController::RefreshQuestsUI()
{
    daily.RefreshQuestsUI();
}

void MenuController::OnQuestClaimClicked(int idx)
{
    daily.OnQuestClaimClicked(*this, idx);
}

void MenuController::RefreshThemesUI()
{
    themeShop.RefreshThemesUI();
}

void MenuController::OnThemeCardClicked(int idx)
{
    themeShop.OnThemeCardClicked(*this, idx);
}

void MenuController::RefreshAudioControls()
{
    settings.RefreshAudioControls();
}

void MenuController::OnSoundToggle()
{
    settings.OnSoundToggle();
}

void MenuController::OnVolumeChanged(float v)
{
    MenuSettingsPanel::OnVolumeChanged(v);
}

void MenuController::RefreshRewardsUI()
{
    rewards.RefreshRewardsUI();
    // The watch-ad row has its own object, so refreshing the rewards alone would not bring it up
    // to date.
    watchAd.ShowRowByCount();
}

void MenuController::OnRewardCardClicked(int idx)
{
    rewards.OnRewardCardClicked(*this, idx);
}

Engine::Routine MenuController::ResetBalanceTextAfter(float delay)
{
    return MenuRewardsPanel::ResetBalanceTextAfter(this, delay);
}

std::string MenuController::TodayKey()
{
    return MenuWatchAdRow::TodayKey();
}

std::int32_t MenuController::GetWatchAdCountToday()
{
    return MenuWatchAdRow::GetWatchAdCountToday();
}

std::int32_t MenuController::IncrementWatchAdCountToday()
{
    return MenuWatchAdRow::IncrementWatchAdCountToday();
}

std::string MenuController::BuildIdleWatchAdLabel()
{
    return MenuWatchAdRow::BuildIdleWatchAdLabel();
}

void MenuController::OnWatchAdClicked()
{
    watchAd.OnWatchAdClicked(*this);
}

void MenuController::GrantRewardedVideoTokens(const Engine::Ref<Effects::AudioManager>& audio, const std::string& reasonNote)
{
    watchAd.GrantRewardedVideoTokens(*this, audio, reasonNote);
}

Engine::Routine MenuController::ResetWatchAdLabelAfter(float delay)
{
    return MenuWatchAdRow::ResetWatchAdLabelAfter(this, delay);
}

Engine::Task<void> MenuController::SyncTokensFromServerAsync()
{
    return MenuTokenSync::SyncTokensFromServerAsync(this);
}

void MenuController::RefreshPlatformSignInStatus()
{
    account.RefreshPlatformSignInStatus();
}

void MenuController::OnPlatformSignInClicked()
{
    account.OnPlatformSignInClicked(*this);
}

void MenuController::OnDeleteAccountClicked()
{
    account.OnDeleteAccountClicked(*this);
}

void MenuController::OnDeleteCancelClicked()
{
    account.OnDeleteCancelClicked();
}

void MenuController::OnDeleteConfirmClicked()
{
    MenuAccountPanel::OnDeleteConfirmClicked(*this);
}

Engine::Routine MenuController::RestartAfterDelete()
{
    return MenuAccountPanel::RestartAfterDelete();
}

void MenuController::OnReferFriendClicked()
{
    account.OnReferFriendClicked(*this);
}

void MenuController::ShowTitleScore()
{
    if (!allTimeScoreNumber) {
        Engine::Log::Warning("[Menu] allTimeScoreNumber is NULL — title score wiring broken");
        return;
    }
    const int score = Engine::PlayerPrefs::GetInt(GameManager::PrefScore, 0);
    // Switched off before the value is set, so it already applies to this change.
    allTimeScoreNumber->SetAnimated(false);
    allTimeScoreNumber->SetValue(score);
    // Activated after the value is in, so no earlier number shows first.
    allTimeScoreNumber->GetGameObject()->SetActive(true);
    Engine::Log::Info("[Menu] AllTimeScore = " + std::to_string(score));
}

void MenuController::WireMainRows()
{
    Wire(playButton, Lockout::Here, [](MenuController& menu) { menu.OnPlayClicked(); });
    WireShow(howToPlayButton, Lockout::Here, howToPlayModal);
    WireShow(settingsButton, Lockout::Here, settings.settingsModal, [](MenuController& menu) { menu.RefreshAudioControls(); });
    WireShow(tokensButton, Lockout::None, tokensModal);
    WireHide(howToPlayClose, howToPlayModal);
    WireHide(settings.settingsClose, settings.settingsModal);
    // Closes to the menu or back to the rewards panel, depending on where the tokens panel was
    // opened.
    WireHide(tokensClose, tokensModal, [](MenuController& menu) { menu.ReturnToRewardsAfterTokens(); });
    Wire(settings.soundToggleButton, Lockout::None, [](MenuController& menu) { menu.OnSoundToggle(); });
    // The slider's event carries a value, which Wire has no place for, so the reference test is
    // repeated by hand.
    if (settings.volumeSlider) {
        Engine::Ref<MenuController> self = this;
        settings.volumeSlider->onValueChanged.AddListener([self](float value) {
            if (self) {
                self->OnVolumeChanged(value);
            }
        });
    }
}

// The delete-account, sign-in and refer-a-friend handlers test the lockout themselves.
void MenuController::WireAccountRows()
{
    Wire(account.deleteAccountBtn, Lockout::None, [](MenuController& menu) { menu.OnDeleteAccountClicked(); });
    Wire(account.platformSignInBtn, Lockout::None, [](MenuController& menu) { menu.OnPlatformSignInClicked(); });
    RefreshPlatformSignInStatus();
    // The account may not be known yet (the start-up sign-in is under way), and may change later.
    if (const Engine::Ref<Backend::AuthManager> auth = Backend::AuthManager::Instance()) {
        // The id is kept so OnDestroy can remove the watch.
        _accountWatch = auth->OnAccountChanged().Add([self = Engine::Ref<MenuController>(this)] {
            if (self) {
                self->RefreshPlatformSignInStatus();
            }
        });
    }
    Wire(account.deleteCancelBtn, Lockout::None, [](MenuController& menu) { menu.OnDeleteCancelClicked(); });
    // Its cancel is off while a deletion runs, and so is Esc then.
    AddCloser(account.deleteConfirmModal, account.deleteCancelBtn);
    Wire(account.deleteConfirmBtn, Lockout::None, [](MenuController& menu) { menu.OnDeleteConfirmClicked(); });
    Wire(account.referFriendButton, Lockout::None, [](MenuController& menu) { menu.OnReferFriendClicked(); });
}

void MenuController::WireDailyRows()
{
    Wire(daily.dailyClaimButton, Lockout::None, [](MenuController& menu) { menu.OnDailyClaimClicked(); });
    WireHide(daily.dailyCloseButton, daily.dailyStreakModal);
    WireShow(mysteryButton, Lockout::Here, daily.mysteryModal, [](MenuController& menu) { menu.RefreshMysteryUI(); });
    Wire(daily.mysteryOpenButton, Lockout::None, [](MenuController& menu) { menu.OnMysteryOpenClicked(); });
    WireHide(daily.mysteryCloseButton, daily.mysteryModal);
    WireShow(questsButton, Lockout::Here, daily.questsModal, [](MenuController& menu) { menu.RefreshQuestsUI(); });
    WireHide(daily.questsCloseButton, daily.questsModal);
    // A button's place in the list is the quest index its handler gets.
    WireEach(daily.questClaimButtons, &MenuController::OnQuestClaimClicked);
}

void MenuController::WireThemeRows()
{
    WireShow(themesButton, Lockout::Here, themeShop.themesModal, [](MenuController& menu) { menu.RefreshThemesUI(); });
    WireHide(themeShop.themesCloseButton, themeShop.themesModal);
    WireEach(themeShop.themeCardButtons, &MenuController::OnThemeCardClicked);
}

void MenuController::WireLeaderboardRows()
{
    // Without the modal the button stays unwired, so a click cannot play the sound and punch with
    // nothing to open.
    if (!leaderboardModal) {
        return;
    }
    Wire(leaderboardButton, Lockout::Here, [](MenuController& menu) { menu.OnLeaderboardOpen(); });
    WireHide(leaderboardClose, leaderboardModal);
}

void MenuController::WireRewardsRows()
{
    WireShow(rewardsButton, Lockout::Here, rewards.rewardsModal, [](MenuController& menu) { menu.OnRewardsOpen(); });
    WireHide(rewards.rewardsCloseButton, rewards.rewardsModal);
    // The flow wires its own close; Esc over the flow is that close, not the rewards panel's.
    if (const Engine::Ref<VerificationFlowController>& flow = rewards.verificationFlow) {
        AddCloser(flow->modalRoot, flow->closeButton);
    }
    // Opening the info panel hides the rewards panel, so without a tokens panel to show the button
    // is left unwired.
    if (tokensModal) {
        Wire(rewardsInfoButton, Lockout::None, [](MenuController& menu) { menu.OnRewardsInfoOpen(); });
    }
    // The watch-ad handler tests the lockout itself.
    Wire(watchAd.rewardsWatchAdButton, Lockout::None, [](MenuController& menu) { menu.OnWatchAdClicked(); });
    WireEach(rewards.rewardCardButtons, &MenuController::OnRewardCardClicked);
}

void MenuController::HidePanelsAtStart()
{
    // Hidden without the click sound, whatever state the scene saved them in; an unset panel is
    // skipped by Hide.
    for (const Engine::Ref<Engine::GameObject>& panel :
         {howToPlayModal, settings.settingsModal, tokensModal, account.deleteConfirmModal}) {
        Hide(panel, false);
    }
}

void MenuController::SubmitLifetimeScore()
{
    const int score = Engine::PlayerPrefs::GetInt(GameManager::PrefScore, 0);
    // A score of 0 is not worth posting, and the menu does not wait for the submission.
    if (score > 0) {
        Backend::LeaderboardService::Instance().SubmitAsync(LifetimeBoard, score).Forget();
    }
}

void MenuController::OnLeaderboardOpen()
{
    PlayClick();
    PunchButton(leaderboardButton, LeaderboardPunchSeconds);
    // Shown before the controller is told, so its refresh works on an active panel.
    Show(leaderboardModal);
    if (leaderboardController) {
        leaderboardController->OnModalOpened();
    }
}

void MenuController::OnRewardsOpen()
{
    RefreshRewardsUI();
    // A video loaded now is ready by the time the player reaches the watch-ad row.
    if (Engine::Ref<Effects::AdManager> ads = Effects::AdManager::Instance()) {
        ads->RetryLoadRewarded();
    }
}

// The tokens panel opened from the rewards panel takes its place, and closing it brings it back.
void MenuController::OnRewardsInfoOpen()
{
    // Remembers the way in: the tokens button of the main menu leaves this alone, so closing then
    // returns to the menu.
    _returnToRewardsAfterTokens = true;
    if (rewards.rewardsModal) {
        rewards.rewardsModal->SetActive(false);
    }
    Show(tokensModal);
}

void MenuController::ReturnToRewardsAfterTokens()
{
    if (!_returnToRewardsAfterTokens || !rewards.rewardsModal) {
        return;
    }
    // Cleared so the next tokens panel opened from the main menu does not bring the rewards back.
    _returnToRewardsAfterTokens = false;
    Show(rewards.rewardsModal);
    RefreshRewardsUI();
}

// Registers a click handler that tests the menu and, for Lockout::Here, the time of the click, not
// of the wiring. With None, a handler that wants the lockout has to test it itself.
void MenuController::Wire(const Engine::Ref<Engine::Button>& button, Lockout lockout, Action action)
{
    if (!button) {
        return;
    }
    Engine::Ref<MenuController> self = this;
    button->onClick.AddListener([self, lockout, action = std::move(action)] {
        if (self && !(lockout == Lockout::Here && self->ClickLocked())) {
            action(*self);
        }
    });
}

void MenuController::WireEach(const std::vector<Engine::Ref<Engine::Button>>& buttons, void (MenuController::*handler)(int))
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Each handler copies its own index. An unset button is skipped by Wire without shifting
        // the rest: of three with the middle one unset, the others still get 0 and 2.
        const int index = static_cast<int>(i);
        Wire(buttons[i], Lockout::None, [handler, index](MenuController& menu) { (menu.*handler)(index); });
    }
}

void MenuController::WireShow(const Engine::Ref<Engine::Button>& button, Lockout lockout, const Panel& panel, Action then)
{
    // The panel is copied at wiring time, so a field assigned later is not picked up. The extra
    // step runs after Show and may be empty.
    Wire(button, lockout, [panel, then = std::move(then)](MenuController& menu) {
        Show(panel);
        if (then) {
            then(menu);
        }
    });
}

void MenuController::WireHide(const Engine::Ref<Engine::Button>& button, const Panel& panel, Action then)
{
    // Registers the same button for Esc, so a panel wired here needs no AddCloser call of its own.
    AddCloser(panel, button);
    // The panel is hidden before the extra step, so a step that opens another panel, as the tokens
    // close does, shows it with this one already gone.
    Wire(button, Lockout::None, [panel, then = std::move(then)](MenuController& menu) {
        Hide(panel);
        if (then) {
            then(menu);
        }
    });
}

void MenuController::AddCloser(const Panel& panel, const Engine::Ref<Engine::Button>& button)
{
    // A pair needs both sides: Esc must have a panel to look at and a button to press.
    if (panel && button) {
        _closers.emplace_back(panel, button);
    }
}

void MenuController::Update()
{
    if (!Engine::Keyboard::WasPressed(Engine::Keyboard::Escape)) {
        return;
    }
    if (const Engine::Ref<Engine::Button> closer = FrontPanelCloser()) {
        // Pressing the button rather than hiding the panel keeps the steps wired to it, such as
        // the way back to the rewards.
        closer->Press();
    }
}

// Panels come to the front as the last of their siblings when shown.
Engine::Ref<Engine::Button> MenuController::FrontPanelCloser() const
{
    Engine::Ref<Engine::Button> front;
    // Starts below any sibling index, so a panel at 0 can win.
    int frontIndex = -1;
    for (const auto& [shown, closer] : _closers) {
        // An inactive or destroyed panel is passed over. Of two open panels at indexes 4 and 7 the
        // one at 7 wins, a comparison that tells the front one only among children of one parent.
        if (shown && shown->ActiveInHierarchy() && shown->GetTransform()->GetSiblingIndex() > frontIndex) {
            frontIndex = shown->GetTransform()->GetSiblingIndex();
            front = closer;
        }
    }
    return front;
}

} // namespace Kelvaro::UI
