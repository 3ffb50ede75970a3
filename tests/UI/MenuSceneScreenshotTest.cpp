#include "Support/OffscreenPlayFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Scenes/Menu/MenuScene.h"
#include "UI/Menu/MenuController.h"

#include <gtest/gtest.h>

namespace UiTest {
namespace {

using Kelvaro::UI::MenuController;

// The "Menu" screen drawn off-screen at half the reference size (1 screen pixel = 2 canvas units).
class MenuSceneScreenshotTest : public GameplayTest::OffscreenPlayFixture {
protected:
    void TearDown() override
    {
        MenuController::ForgetIntroCheck();
        OffscreenPlayFixture::TearDown();
    }

    Engine::Ref<MenuController> LoadMenu()
    {
        Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::MenuScene::Name);
        Frames(30);
        return Engine::GameObject::FindObjectOfType<MenuController>();
    }

    static bool Near(Engine::Color actual, Engine::Color expected, float tolerance = 0.12f)
    {
        return TestSupport::OffscreenPicture::Near(actual, expected, tolerance);
    }
};

TEST_F(MenuSceneScreenshotTest, TheMenuDrawsItsTitlePlayButtonAndBalances)
{
    Engine::PlayerPrefs::SetInt(MenuController::PrefSeenIntro, 1);
    ASSERT_TRUE(LoadMenu());
    auto picture = Screenshot("menu");
    if (!picture) {
        GTEST_SKIP() << "no off-screen window";
    }
    // Left part of the play button, below its shine (canvas 240, 1070 from the top).
    EXPECT_TRUE(Near(PixelAt(*picture, {120.0f, Height - 535.0f}), {1.0f, 0.62f, 0.12f, 1.0f}));
    // The coin badge of the top bar.
    EXPECT_TRUE(Near(PixelAt(*picture, {25.0f, Height - 32.0f}), {1.0f, 0.78f, 0.18f, 1.0f}, 0.2f));
    EXPECT_GT(ColourCount(*picture, 60, 160, 4), 12u) << "the gold title letters";
    EXPECT_GT(ColourCount(*picture, 0, Height, 6), 60u) << "a whole drawn screen";
}

TEST_F(MenuSceneScreenshotTest, TheFirstRunIntroDimsTheScreenBehindItsPanel)
{
    ASSERT_TRUE(LoadMenu());
    auto picture = Screenshot("menu-intro");
    if (!picture) {
        GTEST_SKIP() << "no off-screen window";
    }
    EXPECT_LT(PixelAt(*picture, {25.0f, Height - 32.0f}).r, 0.5f) << "the coin badge lies under the dim backing";
    // The panel's "GOT IT" button, below its shine (the panel is drawn early in its entrance).
    EXPECT_TRUE(Near(PixelAt(*picture, {190.0f, Height - 695.0f}), {0.30f, 0.85f, 0.40f, 1.0f}));
}

TEST_F(MenuSceneScreenshotTest, TheRewardsPanelDrawsItsGiftCardsAndRedeemButtons)
{
    Engine::PlayerPrefs::SetInt(MenuController::PrefSeenIntro, 1);
    Engine::Ref<MenuController> menu = LoadMenu();
    ASSERT_TRUE(menu);
    menu->rewardsButton->Press();
    Frames(30);
    auto picture = Screenshot("menu-rewards");
    if (!picture) {
        GTEST_SKIP() << "no off-screen window";
    }
    // The lower left of the $25 card's picture, in its gold, and the left end of its REDEEM button.
    EXPECT_TRUE(Near(PixelAt(*picture, {105.0f, Height - 568.0f}), {1.0f, 0.84f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(PixelAt(*picture, {375.0f, Height - 566.0f}), {1.0f, 0.62f, 0.12f, 1.0f}));
}

} // namespace
} // namespace UiTest
