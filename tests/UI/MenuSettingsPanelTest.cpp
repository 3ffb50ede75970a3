/*
 * Checks that the settings panel and the audio manager agree in both directions: opening the panel
 * shows the manager's volume and mute state, while the toggle and slider change the manager and
 * the stored preferences. Every test starts with the panel already open and the sound record
 * emptied, so a test about opening has to close it and open it again.
 */
#include "Support/MenuFixture.h"

#include "Effects/Audio/AudioManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "UI/Menu/MenuController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UiTest {
namespace {

using Kelvaro::Effects::AudioManager;
using Kelvaro::UI::MenuController;
using Engine::PlayerPrefs;
using Strings = std::vector<std::string>;

class MenuSettingsPanelTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        menu = LoadMenu();
        Seconds(0.3f);
        menu->settingsButton->Press();
        // Drops the click of the settings button, so that a test expecting silence can check for
        // an empty list.
        Sounds();
    }

    Engine::Ref<Engine::Image> ToggleImage() const { return menu->settings.soundToggleButton->GetComponent<Engine::Image>(); }

    Engine::Ref<MenuController> menu;
};

TEST_F(MenuSettingsPanelTest, OpeningSettingsShowsTheVolumeWithoutWritingIt)
{
    AudioManager::Instance()->SetVolume(0.35f);
    // The key is deleted after the volume is set, so if it exists again later, reopening the panel
    // must have written it. The value 0.35 then has to come from the manager and not from storage.
    PlayerPrefs::DeleteKey(AudioManager::PrefVolume);
    menu->settings.settingsClose->Press();
    menu->settingsButton->Press();
    EXPECT_FLOAT_EQ(menu->settings.volumeSlider->Value(), 0.35f);
    EXPECT_FALSE(PlayerPrefs::HasKey(AudioManager::PrefVolume));
    EXPECT_EQ(menu->settings.soundToggleLabel->text, "ON");
    EXPECT_EQ(ToggleImage()->sprite, menu->settings.spriteSoundOn);
}

TEST_F(MenuSettingsPanelTest, TheToggleStoresTheMuteAndOnlyAnUnmuteIsHeard)
{
    menu->settings.soundToggleButton->Press();
    EXPECT_TRUE(AudioManager::Instance()->IsMuted());
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::PrefMuted), 1);
    EXPECT_EQ(menu->settings.soundToggleLabel->text, "OFF");
    EXPECT_EQ(ToggleImage()->sprite, menu->settings.spriteSoundOff);
    EXPECT_TRUE(Sounds().empty()) << "muted before its own click";

    menu->settings.soundToggleButton->Press();
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::PrefMuted), 0);
    EXPECT_EQ(menu->settings.soundToggleLabel->text, "ON");
    EXPECT_EQ(Sounds(), Strings{"click"});
}

TEST_F(MenuSettingsPanelTest, WithoutStateSpritesTheToggleGreysWhileMuted)
{
    menu->settings.spriteSoundOn = nullptr;
    menu->settings.spriteSoundOff = nullptr;
    // With no state sprites to swap, the button must keep the face it has now and show the mute by
    // its tint: 0.55 grey when muted, white when not.
    const auto sprite = ToggleImage()->sprite;
    menu->settings.soundToggleButton->Press();
    EXPECT_EQ(ToggleImage()->color, Engine::Color(0.55f, 0.55f, 0.55f, 1.0f));
    EXPECT_EQ(ToggleImage()->sprite, sprite);
    menu->settings.soundToggleButton->Press();
    EXPECT_EQ(ToggleImage()->color, Engine::Color::White());
}

TEST_F(MenuSettingsPanelTest, TheSliderSetsAndStoresTheClampedVolume)
{
    menu->settings.volumeSlider->SetValue(0.2f);
    EXPECT_FLOAT_EQ(AudioManager::Instance()->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(AudioManager::PrefVolume), 0.2f);
    // Calling the handler directly brings 1.7 to it without going through the slider. The stored
    // value must be the clamped 1.0, not the raw input.
    menu->OnVolumeChanged(1.7f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(AudioManager::PrefVolume), 1.0f);
    EXPECT_TRUE(Sounds().empty()) << "the slider makes no click";
}

} // namespace
} // namespace UiTest
