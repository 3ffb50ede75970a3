/*
 * Copies the audio manager's mute state and volume into the panel's controls and hands the
 * player's changes back to it. The panel keeps no copy of either setting, so a redraw reads the
 * manager afresh. Without a manager, the methods do nothing.
 */
#include "UI/Menu/MenuSettingsPanel.h"

#include "Effects/Audio/AudioManager.h"
#include "Engine/UI/Image.h"
#include "UI/SceneRefs.h"

namespace Kelvaro::UI {

void MenuSettingsPanel::RefreshAudioControls()
{
    Engine::Ref<Effects::AudioManager> audio = Effects::AudioManager::Instance();
    if (!audio) {
        return;
    }
    const bool muted = audio->IsMuted();
    SceneRefs::SetText(soundToggleLabel, muted ? "OFF" : "ON");
    if (soundToggleButton) {
        if (Engine::Ref<Engine::Image> image = soundToggleButton->GetComponent<Engine::Image>()) {
            const std::shared_ptr<const Engine::Sprite>& sprite = muted ? spriteSoundOff : spriteSoundOn;
            if (sprite) {
                image->sprite = sprite;
                image->color = Engine::Color::White();
            } else {
                image->color = muted ? Engine::Color(MutedGrey, MutedGrey, MutedGrey, 1.0f) : Engine::Color::White();
            }
        }
    }
    // Set without notifying, so that showing the current volume isn't reported as a change made by
    // the player.
    if (volumeSlider) {
        volumeSlider->SetValueWithoutNotify(audio->Volume());
    }
}

void MenuSettingsPanel::OnSoundToggle()
{
    Engine::Ref<Effects::AudioManager> audio = Effects::AudioManager::Instance();
    if (!audio) {
        return;
    }
    audio->ToggleMute();
    // The click is asked for after the toggle, so the manager handles it in the new mute state.
    audio->PlayClick();
    RefreshAudioControls();
}

void MenuSettingsPanel::OnVolumeChanged(float v)
{
    if (Engine::Ref<Effects::AudioManager> audio = Effects::AudioManager::Instance()) {
        audio->SetVolume(v);
    }
}

} // namespace Kelvaro::UI
