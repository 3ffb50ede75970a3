/*
 * Runs the end-of-run dialog from showing the scores to handing control back through one of two
 * stored callbacks. ShowFull fills the texts, stores the callbacks and notes the opening time,
 * which both click handlers check before acting. Each handler may pass through an ad whose
 * completion leads to FinishRestart or FinishReviveAd. Those two hide the modal before they call
 * out, except that an unearned reward leaves it open with the revive button usable again.
 */
#include "UI/Hud/GameOverModal.h"

#include "Effects/Ads/AdManager.h"
#include "Effects/Audio/AudioManager.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Log.h"
#include "Engine/Loop/Time.h"
#include "Engine/Storage/Resources.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/ModalGroup.h"

#include <utility>

namespace Kelvaro::UI {

namespace {

void SetText(const Engine::Ref<Engine::Text>& text, std::string value)
{
    if (text) {
        text->text = std::move(value);
    }
}

} // namespace

void GameOverModal::Awake()
{
    HideImmediate();
    Engine::Ref<GameOverModal> self = this;
    if (restartButton) {
        restartButton->onClick.AddListener([self] {
            if (self) {
                self->OnRestartClicked();
            }
        });
    }
    if (reviveAdButton) {
        reviveAdButton->onClick.AddListener([self] {
            if (self) {
                self->OnReviveAdClicked();
            }
        });
    }
    ApplySpriteIfFound(reviveAdButton, WatchToContinueSprite, reviveAdLabel);
    ApplySpriteIfFound(restartButton, StartOverSprite, restartButtonLabel);
    if (highScoreText) {
        Engine::Ref<Engine::RectTransform> rect = highScoreText->GetRectTransform();
        // Only the height is overridden; the horizontal position stays as the scene has it.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, HighScoreY});
    }
}

void GameOverModal::HideImmediate()
{
    ModalGroup::SetShown(group, false);
}

// The artwork is optional: if the button, the sprite or the image component is absent, the button
// keeps its look and its text. The label is switched off only after the sprite is in place, so a
// button is never left with neither.
void GameOverModal::ApplySpriteIfFound(const Engine::Ref<Engine::Button>& btn, const std::string& resourcePath,
                                       const Engine::Ref<Engine::Text>& label)
{
    if (!btn) {
        return;
    }
    std::shared_ptr<const Engine::Sprite> sprite = Engine::Resources::Load<Engine::Sprite>(resourcePath);
    if (!sprite) {
        return;
    }
    Engine::Ref<Engine::Image> image = btn->GetComponent<Engine::Image>();
    if (!image) {
        return;
    }
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    image->color = Engine::Color::White();
    if (label) {
        label->GetGameObject()->SetActive(false);
    }
}

void GameOverModal::ShowFull(int score, int highScore, bool canReviveAd, bool, int, Action onReviveAd, Action,
                             Action onRestart)
{
    _onRestart = std::move(onRestart);
    _onReviveAd = std::move(onReviveAd);
    SetText(titleText, "GAME OVER");
    SetText(scoreText, Engine::TextFormat::GroupDigits(score));
    SetText(highScoreText, "BEST  " + Engine::TextFormat::GroupDigits(highScore));
    SetText(restartButtonLabel, "PLAY AGAIN");
    if (canReviveAd && reviveAdButton) {
        reviveAdButton->GetGameObject()->SetActive(true);
        // The modal object is reused, so a button disabled by an earlier click must be enabled
        // again here.
        reviveAdButton->interactable = true;
        SetText(reviveAdLabel, ReviveAdText);
    } else {
        HideButton(reviveAdButton, reviveAdLabel);
    }
    HideButton(reviveCoinButton, reviveCoinLabel);
    ModalGroup::SetShown(group, true);
    // Starts the tap guard. It uses real time, so a paused or slowed game clock does not stretch
    // it.
    _shownAt = Engine::Time::RealtimeSinceStartup();
}

void GameOverModal::Show(int score, int highScore, Action onRestart)
{
    ShowFull(score, highScore, false, false, 0, nullptr, nullptr, std::move(onRestart));
}

void GameOverModal::HideButton(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::Text>& label)
{
    if (button) {
        button->GetGameObject()->SetActive(false);
    }
    SetText(label, "");
}

bool GameOverModal::JustOpened() const
{
    // Opened at 10.0 s, a tap at 10.3 is ignored and one at 10.5 counts, since the comparison is
    // strict.
    return Engine::Time::RealtimeSinceStartup() - _shownAt < TapGuardSeconds;
}

void GameOverModal::OnRestartClicked()
{
    if (JustOpened()) {
        return;
    }
    if (Engine::Ref<Effects::AudioManager> audio = Effects::AudioManager::Instance()) {
        audio->PlayClick();
    }
    // Blocks a second press while the interstitial is up; FinishRestart enables the button again
    // for the next time the modal opens.
    if (restartButton) {
        restartButton->interactable = false;
    }
    Engine::Ref<Effects::AdManager> ads = Effects::AdManager::Instance();
    if (ads && ads->IsInterstitialReady()) {
        Engine::Ref<GameOverModal> self = this;
        ads->ShowInterstitial([self] {
            if (self) {
                self->FinishRestart();
            }
        });
        // The restart now belongs to the ad's callback; falling through would run FinishRestart a
        // second time.
        return;
    }
    Engine::Log::Info("[GameOverModal] Interstitial not ready — restarting without ad.");
    FinishRestart();
}

// The video is the modal's own: a reward earned revives the run, anything else gives the button back.
void GameOverModal::OnReviveAdClicked()
{
    if (JustOpened()) {
        return;
    }
    if (Engine::Ref<Effects::AudioManager> audio = Effects::AudioManager::Instance()) {
        audio->PlayClick();
    }
    Engine::Ref<Effects::AdManager> ads = Effects::AdManager::Instance();
    if (!ads || !ads->IsRewardedReady()) {
        Engine::Log::Info("[GameOverModal] Rewarded video not ready — revive unavailable.");
        // With no video to show, the offer is withdrawn but the modal stays open, leaving restart
        // as the way on.
        HideButton(reviveAdButton, reviveAdLabel);
        return;
    }
    // Keeps a second tap from requesting another video before this one reports back.
    reviveAdButton->interactable = false;
    Engine::Ref<GameOverModal> self = this;
    ads->ShowRewardedVideo([self](bool earned) {
        if (self) {
            self->FinishReviveAd(earned);
        }
    });
}

void GameOverModal::FinishReviveAd(bool earned)
{
    if (reviveAdButton) {
        reviveAdButton->interactable = true;
    }
    if (!earned) {
        return;
    }
    // Hidden before the callback runs, so a callback that opens the modal again is not undone
    // afterwards.
    HideImmediate();
    if (_onReviveAd) {
        _onReviveAd();
    }
}

void GameOverModal::FinishRestart()
{
    // Same order as the revive: hide and re-enable first, because the callback may show this modal
    // again.
    HideImmediate();
    if (restartButton) {
        restartButton->interactable = true;
    }
    if (_onRestart) {
        _onRestart();
    }
}

} // namespace Kelvaro::UI
