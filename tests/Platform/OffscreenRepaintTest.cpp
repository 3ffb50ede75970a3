#include "Platform/Sdl/SdlRenderer.h"
#include "Support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Engine;
using Platform::Sdl::SdlRenderer;

namespace {

constexpr int Size = 100;
constexpr float Tolerance = 0.02f;
const Color Backdrop(0.1f, 0.1f, 0.2f);
const Color Red(1, 0, 0);
const Color Blue(0, 0, 1);

Quad Square(float x, float y, float size, Color color)
{
    Quad quad;
    quad.corners = {Vector2(x, y), Vector2(x, y + size), Vector2(x + size, y + size), Vector2(x + size, y)};
    quad.color = color;
    return quad;
}

// Off-screen frames keep their pixels between frames; each case draws a first frame, changes it, and
// checks that the second frame's picture is what a frame drawn from nothing would show.
class OffscreenRepaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        renderer = SdlRenderer::OpenOffscreen(Size, Size);
        ASSERT_TRUE(renderer);
    }

    void DrawFrame(Color clear, const std::vector<Quad>& quads)
    {
        renderer->BeginFrame(clear);
        for (const Quad& quad : quads) {
            renderer->Draw(quad);
        }
        renderer->EndFrame();
    }

    // The colour at a screen point (y up from the bottom).
    Color PixelAt(int x, int y)
    {
        const EngineTest::TempDirectory folder;
        const auto path = folder.Path() / "frame.png";
        EXPECT_TRUE(renderer->SaveScreenshot(path.string()));
        const auto picture = Texture::LoadPng(path.string());
        return picture ? picture->PixelAt(x, Size - 1 - y) : Color::Clear();
    }

    void ExpectPixel(int x, int y, Color expected)
    {
        const Color actual = PixelAt(x, y);
        SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
        EXPECT_NEAR(actual.r, expected.r, Tolerance);
        EXPECT_NEAR(actual.g, expected.g, Tolerance);
        EXPECT_NEAR(actual.b, expected.b, Tolerance);
    }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(OffscreenRepaintTest, AMovedSquareLeavesTheBackdropWhereItWas)
{
    DrawFrame(Backdrop, {Square(10, 10, 20, Red)});
    DrawFrame(Backdrop, {Square(60, 60, 20, Red)});
    ExpectPixel(20, 20, Backdrop);
    ExpectPixel(70, 70, Red);
}

TEST_F(OffscreenRepaintTest, SquaresThatSwapTheirOrderShowTheNewTopOne)
{
    DrawFrame(Backdrop, {Square(20, 20, 40, Red), Square(40, 40, 40, Blue)});
    DrawFrame(Backdrop, {Square(40, 40, 40, Blue), Square(20, 20, 40, Red)});
    ExpectPixel(50, 50, Red);
    ExpectPixel(70, 70, Blue);
}

TEST_F(OffscreenRepaintTest, ATranslucentSquareOverAChangedOneBlendsWithTheNewColour)
{
    const Quad veil = Square(0, 0, 50, Color(1, 1, 1, 0.5f));
    DrawFrame(Backdrop, {Square(10, 10, 20, Red), veil});
    DrawFrame(Backdrop, {Square(10, 10, 20, Blue), veil});
    ExpectPixel(20, 20, Color::Lerp(Blue, Color::White(), 0.5f));
    // The veil is not blended a second time where nothing under it changed.
    ExpectPixel(40, 40, Color::Lerp(Backdrop, Color::White(), 0.5f));
}

TEST_F(OffscreenRepaintTest, ANewClearColourRepaintsTheWholeFrame)
{
    DrawFrame(Backdrop, {Square(10, 10, 20, Red)});
    DrawFrame(Blue, {Square(10, 10, 20, Red)});
    ExpectPixel(80, 80, Blue);
    ExpectPixel(20, 20, Red);
}

TEST_F(OffscreenRepaintTest, AQuadTurnedToTransparentIsGone)
{
    DrawFrame(Backdrop, {Square(10, 10, 20, Red)});
    DrawFrame(Backdrop, {Square(10, 10, 20, Red.WithAlpha(0.0f))});
    ExpectPixel(20, 20, Backdrop);
}

TEST_F(OffscreenRepaintTest, WhatAnOpaqueSquareHidesIsSkippedAndEachVeilBlendsOnceAroundIt)
{
    // Veils under and over an opaque square (large enough to count as a cover): under it only the square shows
    // (then the top veil); around it each veil blends once, however the area is cut to skip what it hides.
    const Quad under = Square(0, 0, 90, Color(1, 1, 1, 0.5f));
    const Quad over = Square(0, 0, 100, Blue.WithAlpha(0.5f));
    const Color veiled = Color::Lerp(Color::Lerp(Backdrop, Color::White(), 0.5f), Blue, 0.5f);
    for (const Quad& square : {Square(10, 10, 70, Red), Square(-10, 20, 75, Red)}) {
        DrawFrame(Backdrop, {under, square, over});
        SCOPED_TRACE("square at " + std::to_string(square.corners[0].x));
        ExpectPixel(40, 40, Color::Lerp(Red, Blue, 0.5f));
        ExpectPixel(5, 5, veiled);
        ExpectPixel(85, 85, veiled);
        ExpectPixel(95, 95, Color::Lerp(Backdrop, Blue, 0.5f));
        DrawFrame(Backdrop, {});
    }
}

} // namespace
