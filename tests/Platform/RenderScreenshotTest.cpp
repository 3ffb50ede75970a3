/*
 * Draws a small UI scene through UiDrawer and checks what comes out: pixels of a PNG saved from an
 * off-screen SDL renderer, or the list of quads kept by a NullRenderer where only order and alpha
 * matter. The fixture makes canvas units equal screen pixels, with positions counted from the
 * centre, so the expected spots can be worked out by hand. The scene has to be built before
 * DrawFrame, and the screenshot taken after it.
 */
#include "Support/TempDirectory.h"
#include "Support/UiTestFixture.h"

#include "Engine/Render/NullRenderer.h"
#include "Platform/Sdl/SdlRenderer.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Engine;
using Platform::Sdl::SdlRenderer;

namespace {

constexpr int Size = 200;
// Between 7 and 8 steps of 255, enough for rounding in blending and in 8-bit channels.
constexpr float ColorTolerance = 0.03f;

void ExpectColor(const Texture& picture, int x, int yFromTop, Color expected)
{
    const Color actual = picture.PixelAt(x, yFromTop);
    SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(yFromTop));
    EXPECT_NEAR(actual.r, expected.r, ColorTolerance);
    EXPECT_NEAR(actual.g, expected.g, ColorTolerance);
    EXPECT_NEAR(actual.b, expected.b, ColorTolerance);
}

class RenderScreenshotTest : public EngineTest::UiTestFixture {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        UiTestFixture::SetUp();
        SetScreen(Size, Size);
        canvas = MakeCanvas();
        // Reference size and screen size are both 200, so the canvas scale is 1 once FitToScreen
        // applies it.
        canvas->referenceResolution = {Size, Size};
        canvas->FitToScreen();
    }

    Ref<Image> Square(const std::string& name, Vector2 position, Color color, const Ref<Transform>& parent = {})
    {
        auto image = MakeImage(name, parent ? parent : canvas->GetTransform(), {40, 40}, position);
        image->color = color;
        return image;
    }

    Ref<Canvas> canvas;
};

TEST_F(RenderScreenshotTest, OffscreenFrameWritesKnownPixelsToAPng)
{
    auto renderer = SdlRenderer::OpenOffscreen(Size, Size);
    ASSERT_TRUE(renderer);

    // The centre is 100, 100, so -50, 50 lands at column 50 and row 100 - 50 = 50 of the picture.
    Square("Red", {-50, 50}, Color(1, 0, 0));
    // Rows from the bottom: blue, green; then yellow, magenta.
    auto sprite = Sprite::FromPixels(2, 2, {Color(0, 0, 1), Color(0, 1, 0), Color(1, 1, 0), Color(1, 0, 1)}, "Quads");
    Square("Sprite", {50, 50}, Color::White())->sprite = sprite;
    auto faded = MakeRect("Faded", canvas->GetTransform(), {40, 40}, {-50, -50});
    faded->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Square("White", {0, 0}, Color::White(), faded);
    Square("Diamond", {50, -50}, Color(0, 1, 0))->GetTransform()->SetLocalRotationZ(45.0f);

    UiDrawer::DrawFrame(*renderer);
    const EngineTest::TempDirectory folder;
    const auto path = folder.Path() / "screenshot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
    const auto picture = Texture::LoadPng(path.string());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Width(), Size);

    const Color clear = Camera::DefaultBackground;
    // Screen y counts up; the picture's rows count down from the top.
    ExpectColor(*picture, 50, 50, Color(1, 0, 0));
    ExpectColor(*picture, 5, 5, clear);
    // The sprite covers columns 130 to 170 and rows 30 to 70, 20 screen pixels to each of its own;
    // column 140, row 60 is in the bottom left one, the first in the list.
    ExpectColor(*picture, 140, 60, Color(0, 0, 1));
    ExpectColor(*picture, 160, 40, Color(1, 0, 1));
    ExpectColor(*picture, 50, 150, Color::Lerp(clear, Color::White(), 0.5f));
    // Turned by 45 degrees, the square reaches 20 * 1.414, about 28, from its centre along the
    // axes. 25 up is inside only because of the turn, and 18 across with 18 up is outside only
    // because of it.
    ExpectColor(*picture, 150, 150 - 25, Color(0, 1, 0));
    ExpectColor(*picture, 150 + 18, 150 - 18, clear);
}

TEST_F(RenderScreenshotTest, ScreenshotThatCannotBeWrittenIsReported)
{
    auto renderer = SdlRenderer::OpenOffscreen(Size, Size);
    ASSERT_TRUE(renderer);
    Square("Red", {-50, 50}, Color(1, 0, 0));
    UiDrawer::DrawFrame(*renderer);

    // On Linux this device opens but its writes fail for lack of space; the next path cannot even
    // be opened, as its folder does not exist.
    EXPECT_FALSE(renderer->SaveScreenshot("/dev/full"));
    EXPECT_FALSE(renderer->SaveScreenshot((EngineTest::TempDirectory().Path() / "no-such-folder" / "shot.png").string()));
}

TEST_F(RenderScreenshotTest, TextDrawsGlyphsInsideItsRectangle)
{
    auto renderer = SdlRenderer::OpenOffscreen(Size, Size);
    ASSERT_TRUE(renderer);
    auto label = MakeRect("Label", canvas->GetTransform(), {180, 60})->GetGameObject()->AddComponent<Text>();
    label->text = "Kelvaro ⭐";
    label->fontSize = 32;
    label->alignment = TextAnchor::MiddleCenter;
    UiDrawer::DrawFrame(*renderer);
    const EngineTest::TempDirectory folder;
    const auto path = folder.Path() / "text.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
    const auto picture = Texture::LoadPng(path.string());
    ASSERT_TRUE(picture);
    int lit = 0;
    int litOutside = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const bool bright = picture->PixelAt(x, y).g > 0.6f;
            // The 180 x 60 label in the middle of 200 x 200 covers columns 10 to 189 and rows 70
            // to 129.
            const bool inside = x >= 10 && x < 190 && y >= 70 && y < 130;
            (inside ? lit : litOutside) += bright ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(litOutside, 0);
}

TEST_F(RenderScreenshotTest, DrawOrderFollowsTheHierarchyWithEffectsBehindAndAlphaClamped)
{
    NullRenderer renderer(Size, Size);
    auto group = MakeRect("Group", canvas->GetTransform(), {100, 100});
    group->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto back = Square("Back", {0, 0}, Color(1, 1, 1, 0.8f), group);
    back->GetGameObject()->AddComponent<Outline>()->effectColor = Color(0, 0, 1, 1);
    Square("Front", {10, 0}, Color(1, 0, 0, 1), group);
    auto bright = MakeRect("Bright", canvas->GetTransform(), {10, 10});
    // The product 3 * 0.9 = 2.7 is cut to 1, as the last quad shows; cutting the group's alpha
    // first would give 0.9.
    bright->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 3.0f;
    Square("Clamped", {0, 0}, Color(0, 1, 0, 0.9f), bright);
    // Made after Bright but placed under Group, so it draws before Clamped: the tree decides, not
    // the order of creation.
    auto inner = MakeRect("Inner", group, {10, 10});
    inner->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Square("Nested", {0, 0}, Color(1, 1, 0, 1), inner);

    UiDrawer::DrawFrame(renderer);
    const auto& quads = renderer.LastFrame();
    // Four outline copies, then Back, Front, Nested and Clamped. A wrong count must stop the test
    // here, as the indexes below rely on it.
    ASSERT_EQ(quads.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quads[static_cast<std::size_t>(i)].color.b, 1.0f) << "outline copies come first";
        EXPECT_NEAR(quads[static_cast<std::size_t>(i)].color.a, 0.5f * 0.8f, 1e-5f);
    }
    EXPECT_NEAR(quads[4].color.a, 0.4f, 1e-5f);
    EXPECT_EQ(quads[5].color.r, 1.0f);
    EXPECT_NEAR(quads[5].color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(quads[6].color.a, 0.25f, 1e-5f) << "group alphas multiply down the tree";
    EXPECT_NEAR(quads[7].color.a, 1.0f, 1e-5f);
}

} // namespace
