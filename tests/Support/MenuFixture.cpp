/*
 * Prepares the process for menu tests, loads the real scene on demand and reports the sounds it
 * played from a recording output. Set-up fixes the screen size, culture and intro flag and wakes
 * the sound player. Tests then load the menu, run frames and read the sounds, each read emptying
 * the record. Tear-down puts back the culture and a changed build flag before the base fixture
 * ends.
 */
#include "Support/MenuFixture.h"

#include "Effects/Audio/AudioManager.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/RecordingAudioOutput.h"
#include "Engine/Loop/Application.h"
#include "Engine/Loop/Screen.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/UI/Canvas.h"
#include "Scenes/Menu/MenuScene.h"
#include "UI/Menu/MenuController.h"

#include <cmath>

namespace UiTest {

namespace {

constexpr const char* MenuSounds[] = {"click",          "error",          "daily_reward", "streak_milestone", "mystery_box",
                                      "quest_complete", "coin_purchase", "token_earned", "redeem"};

// The cast is unchecked: the current output must already be the recording one when this is called.
Engine::RecordingAudioOutput& Recording()
{
    return static_cast<Engine::RecordingAudioOutput&>(Engine::AudioOutput::Current());
}

} // namespace

void MenuFixture::SetUp()
{
    DailyFeatureFixture::SetUp();
    Engine::Screen::SetSize(1080, 1920);
    _culture = Engine::TextFormat::CurrentCulture();
    Engine::TextFormat::SetCurrentCulture(Engine::NumberCulture::Invariant());
    // The files are written before the sound player is added, so they are there when it wakes.
    for (const char* id : MenuSounds) {
        WriteWav(std::string(Kelvaro::Effects::AudioManager::ResourceFolder) + id, 10);
    }
    Engine::GameObject::Create(Kelvaro::Effects::AudioManager::ObjectName)->AddComponent<Kelvaro::Effects::AudioManager>();
    UseProjectResources();
    // Drops anything recorded during set-up, so the first Sounds() call starts from an empty list.
    Recording().Clear();
    Engine::PlayerPrefs::SetInt(Kelvaro::UI::MenuController::PrefSeenIntro, 1);
}

void MenuFixture::TearDown()
{
    Engine::TextFormat::SetCurrentCulture(_culture);
    if (_development) {
        Engine::Application::SetDevelopmentBuild(*_development);
    }
    Kelvaro::UI::MenuController::ForgetIntroCheck();
    DailyFeatureFixture::TearDown();
}

Engine::Ref<Kelvaro::UI::MenuController> MenuFixture::LoadMenu()
{
    Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::MenuScene::Name);
    Engine::Canvas::FitAllToScreen();
    return Engine::GameObject::FindObjectOfType<Kelvaro::UI::MenuController>();
}

std::vector<std::string> MenuFixture::Sounds()
{
    const std::string prefix = "sfx_";
    std::vector<std::string> ids;
    for (const Engine::RecordingAudioOutput::Record& play : Recording().Plays()) {
        // A clip named "sfx_click" is reported as "click"; a name without the prefix passes
        // through whole.
        ids.push_back(play.clipName.starts_with(prefix) ? play.clipName.substr(prefix.size()) : play.clipName);
    }
    Recording().Clear();
    return ids;
}

void MenuFixture::Seconds(float seconds)
{
    // Rounds to the nearest frame at 60 per second: 0.5 gives 30 frames, 0.01 gives 0.6 and so 1,
    // and 0.005 gives 0.
    Frames(static_cast<int>(std::lround(seconds * 60.0f)));
}

void MenuFixture::UseDevelopmentBuild(bool development)
{
    // Only the first call saves the flag, so switching several times in one test still restores
    // the value from before the test.
    if (!_development) {
        _development = Engine::Application::IsDevelopmentBuild();
    }
    Engine::Application::SetDevelopmentBuild(development);
}

} // namespace UiTest
