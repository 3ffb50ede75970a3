#pragma once

namespace Kelvaro::UI {

class MenuController;

// The settings panel's part of the menu controller: the sound toggle and the volume slider, which show
// and change the sound player's settings. Holds no state; reads the controller's scene references.
class MenuSettingsPanel {
public:
    static constexpr float MutedGrey = 0.55f;

    static void RefreshAudioControls(MenuController& menu);
    static void OnSoundToggle(MenuController& menu);
    static void OnVolumeChanged(float v);
};

} // namespace Kelvaro::UI
