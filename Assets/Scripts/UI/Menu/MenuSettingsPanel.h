#pragma once

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"

#include <memory>

namespace Kelvaro::UI {

// The settings panel's part of the menu controller: the sound toggle and the volume slider, which show
// and change the sound player's settings. The panel's account rows are the account part's.
class MenuSettingsPanel {
public:
    static constexpr float MutedGrey = 0.55f;

    // --- Set in the scene ---
    Engine::Ref<Engine::GameObject> settingsModal;
    Engine::Ref<Engine::Button> settingsClose;
    Engine::Ref<Engine::Button> soundToggleButton;
    Engine::Ref<Engine::Text> soundToggleLabel;
    Engine::Ref<Engine::Slider> volumeSlider;
    std::shared_ptr<const Engine::Sprite> spriteSoundOn;
    std::shared_ptr<const Engine::Sprite> spriteSoundOff;

    void RefreshAudioControls();
    void OnSoundToggle();
    static void OnVolumeChanged(float v);
};

} // namespace Kelvaro::UI
