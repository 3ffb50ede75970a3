#include "Platform/Sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace Engine;

namespace {

constexpr Color Backdrop{1, 0, 0, 1};
constexpr Color Square{0, 0, 1, 1};

// A window on the dummy video driver, whose surface holds what the window shows.
class WindowFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = Platform::Sdl::SdlRenderer::OpenWindow("frames", 200, 100);
        if (!window) {
            GTEST_SKIP() << "no SDL window on the dummy driver";
        }
    }

    // A frame of the backdrop and a 20 x 20 square with its lower-left corner at x.
    void DrawFrame(float x)
    {
        window->BeginFrame(Backdrop);
        Quad quad;
        quad.corners = {Vector2{x, 10}, Vector2{x, 30}, Vector2{x + 20, 30}, Vector2{x + 20, 10}};
        quad.color = Square;
        window->Draw(quad);
        window->EndFrame();
    }

    SDL_Surface* Shown() const { return SDL_GetWindowSurface(window->Window()); }

    // The colour the window shows at a pixel (rows counted downward), blue 255 for the square, red for the backdrop.
    SDL_Color ShownAt(int x, int y) const
    {
        SDL_Surface* surface = Shown();
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        SDL_Color colour{};
        SDL_GetRGB(pixel, surface->format, &colour.r, &colour.g, &colour.b);
        return colour;
    }

    std::unique_ptr<Platform::Sdl::SdlRenderer> window;
};

bool IsSquare(SDL_Color colour) { return colour.b == 255 && colour.r == 0; }
bool IsBackdrop(SDL_Color colour) { return colour.r == 255 && colour.b == 0; }

TEST_F(WindowFrameTest, AWindowIsSentWhatChangedAndNothingForAFrameThatChangedNothing)
{
    DrawFrame(10);
    EXPECT_TRUE(IsSquare(ShownAt(15, 80)));
    EXPECT_TRUE(IsBackdrop(ShownAt(150, 50)));

    DrawFrame(100);
    EXPECT_TRUE(IsSquare(ShownAt(105, 80))) << "the square at its new place";
    EXPECT_TRUE(IsBackdrop(ShownAt(15, 80))) << "and gone from the old one";

    SDL_FillRect(Shown(), nullptr, SDL_MapRGB(Shown()->format, 0, 255, 0));
    DrawFrame(100);
    EXPECT_EQ(ShownAt(105, 80).g, 255) << "an unchanged frame is not shown again";
    EXPECT_EQ(ShownAt(150, 50).g, 255);

    window->RedrawWhole();
    DrawFrame(100);
    EXPECT_TRUE(IsSquare(ShownAt(105, 80))) << "a window uncovered again is shown whole";
    EXPECT_TRUE(IsBackdrop(ShownAt(150, 50)));
}

} // namespace
