/*
 * Checks the ways back from the play scene to the menu: a tap on the button and the Escape key.
 * Each case loads the play scene, triggers the return, then runs frames, because the scene does
 * not change during the press itself. The tap case also follows the coins through saving to the
 * menu's text, and another looks at the ad banner.
 */
#include "Support/MenuFixture.h"

#include "Core/GameState.h"
#include "Engine/Events/Keyboard.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Gameplay/GameManager.h"
#include "Platform/Ads/AdNetwork.h"
#include "Scenes/Play/PlayScene.h"
#include "Support/AdsScript.h"
#include "UI/Hud/BackToMenuButton.h"
#include "UI/Menu/MenuController.h"

#include <gtest/gtest.h>

namespace UiTest {
namespace {

using Kelvaro::UI::BackToMenuButton;

using BackToMenuButtonTest = MenuFixture;

TEST_F(BackToMenuButtonTest, ATapSavesTheGameAndReturnsToTheMenuAtTheFramesEnd)
{
    Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::PlayScene::Name);
    // Lets the freshly loaded scene run before the test looks up its objects.
    Frames(2);
    Engine::Ref<Kelvaro::Gameplay::GameManager> gm = Kelvaro::Gameplay::GameManager::Instance();
    ASSERT_TRUE(gm);
    // A value the test can recognise later: 4321 should turn up in the saved preferences and as
    // "4,321" in the menu.
    gm->State()->Coins = 4321;
    Engine::Ref<BackToMenuButton> back = Engine::GameObject::FindObjectOfType<BackToMenuButton>();
    ASSERT_TRUE(back) << "the play scene has its back button";
    // The result is dropped on purpose: it clears away sounds from loading the scene, so the last
    // check sees the click alone.
    Sounds();

    back->GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(LogContains("[BackBtn] Returning to Menu scene…"));
    // Still the play scene straight after the press, which shows that the change waits for the
    // frame's end.
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Play");
    Frames(1);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_coins"), 4321) << "the game manager saves as the scene goes";
    Engine::Ref<Kelvaro::UI::MenuController> menu = Engine::GameObject::FindObjectOfType<Kelvaro::UI::MenuController>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->coinsText->text, "4,321");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
}

TEST_F(BackToMenuButtonTest, TheMenuShowsItsBannerAgainAfterPlay)
{
    EngineTest::AdsScript::Configure();
    EngineTest::AdsScript::StartManager();
    Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::PlayScene::Name);
    EngineTest::AdsScript::Settle();
    // An assertion on the starting point: with no banner during play, the check after the return
    // would say little about the way back.
    ASSERT_TRUE(Platform::Ads::AdNetwork::ShownBanner());

    Engine::GameObject::FindObjectOfType<BackToMenuButton>()->GetComponent<Engine::Button>()->Press();
    EngineTest::AdsScript::Settle();
    ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_TRUE(Platform::Ads::AdNetwork::ShownBanner());
}

TEST_F(BackToMenuButtonTest, EscReturnsToTheMenuAsTheButtonDoes)
{
    Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::PlayScene::Name);
    Frames(2);
    Engine::Keyboard::Press(Engine::Keyboard::Escape);
    // Two frames leave room for the key to be noticed and for the scene to change at a frame's
    // end.
    Frames(2);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Menu");
    // The same log line as for a tap, so the key is shown to take the button's route and not
    // merely to load the menu.
    EXPECT_TRUE(LogContains("[BackBtn] Returning to Menu scene…"));
}

} // namespace
} // namespace UiTest
