#include "Support/MenuFixture.h"

#include "Effects/Ads/AdsDebugOverlay.h"
#include "Engine/Events/PointerDriver.h"
#include "Engine/Loop/Screen.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Scenes/Play/PlayScene.h"
#include "UI/Hud/BackToMenuButton.h"
#include "UI/Menu/MenuController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace UiTest {
namespace {

using Kelvaro::Effects::AdsDebugOverlay;

struct Shape {
    int width;
    int height;
};

// The window shapes a player gives the game: its first size, the reference, wider and flatter ones.
const Shape Shapes[] = {{540, 960}, {1080, 1920}, {800, 960}, {1280, 720}, {360, 900}};

// The ads status header folded at the top-left of every screen, over the real scenes: the controls of
// the top row sit below it and take a tap at their centre.
class TopSafeAreaTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        Engine::Screen::SetDpi(96.0f);
        AdsDebugOverlay::AutoBootstrap();
    }

    void UseShape(const Shape& shape)
    {
        Engine::Screen::SetSize(shape.width, shape.height);
        Engine::Canvas::FitAllToScreen();
        Frames(1);
    }

    // The highest screen row of the control, in pixels from the top of the window.
    static float TopFromWindowTop(const Engine::Ref<Engine::Button>& button)
    {
        const auto corners = Engine::RefCast<Engine::RectTransform>(button->GetTransform())->GetWorldCorners();
        const float top = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        return static_cast<float>(Engine::Screen::Height()) - top;
    }

    static Engine::Vector2 Centre(const Engine::Ref<Engine::Button>& button)
    {
        const auto corners = Engine::RefCast<Engine::RectTransform>(button->GetTransform())->GetWorldCorners();
        return ((corners[0] + corners[2]) * 0.5f).XY();
    }

    static float HeaderBottom() { return AdsDebugOverlay::FoldedBottom(Engine::Screen::Dpi()); }
};

TEST_F(TopSafeAreaTest, TheBackButtonSitsBelowTheHeaderAndTakesATapAtEveryShape)
{
    ASSERT_TRUE(AdsDebugOverlay::Instance());
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
        Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::PlayScene::Name);
        UseShape(shape);
        const Engine::Ref<Kelvaro::UI::BackToMenuButton> back =
            Engine::GameObject::FindObjectOfType<Kelvaro::UI::BackToMenuButton>();
        ASSERT_TRUE(back);
        const Engine::Ref<Engine::Button> button = back->GetComponent<Engine::Button>();
        EXPECT_GE(TopFromWindowTop(button), HeaderBottom());

        Engine::PointerDriver mouse;
        mouse.Tap(Centre(button));
        Frames(1);
        EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Menu");
    }
}

TEST_F(TopSafeAreaTest, TheGearSitsBelowTheHeaderAndOpensTheSettingsAtEveryShape)
{
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
        const Engine::Ref<Kelvaro::UI::MenuController> menu = LoadMenu();
        UseShape(shape);
        Seconds(0.3f);
        EXPECT_GE(TopFromWindowTop(menu->settingsButton), HeaderBottom());

        Engine::PointerDriver mouse;
        mouse.Tap(Centre(menu->settingsButton));
        EXPECT_TRUE(menu->settings.settingsModal->ActiveSelf());
    }
}

} // namespace
} // namespace UiTest
