#include "Engine/Render/PixelCompositor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

using namespace Engine;

namespace {

constexpr int Width = 8;
constexpr int Height = 4;
constexpr std::uint32_t Navy = 0xff000080u;

int Channel(std::uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xff);
}

// Each channel within one step of the expected value.
void ExpectPixel(std::uint32_t actual, std::uint32_t expected)
{
    for (int shift : {24, 16, 8, 0}) {
        EXPECT_LE(std::abs(Channel(actual, shift) - Channel(expected, shift)), 1) << std::hex << actual << " vs " << expected;
    }
}

class PixelCompositorTest : public ::testing::Test {
protected:
    // A row stride wider than the target, as surfaces may have.
    static constexpr int Pitch = Width + 3;

    PixelCompositorTest() : pixels(Pitch * Height, Navy), compositor(pixels.data(), Pitch, Width, Height) {}

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * Pitch + x]; }

    // One row: clear, opaque white, half-covered red.
    static SpanImage Strip()
    {
        const Texture texture(3, 1, {0, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 128});
        return SpanImage(texture, Rect(0, 0, 1, 1), 3, 1, {});
    }

    std::vector<std::uint32_t> pixels;
    PixelCompositor compositor;
};

TEST_F(PixelCompositorTest, CopySkipsClearPixelsCopiesOpaqueOnesAndBlendsTranslucentOnes)
{
    compositor.Copy(Strip(), 2, 1, 255);
    EXPECT_EQ(At(2, 1), Navy);
    EXPECT_EQ(At(3, 1), 0xffffffffu);
    ExpectPixel(At(4, 1), 0xff800040u);
}

TEST_F(PixelCompositorTest, CopyAtAnAlphaBlendsEvenOpaquePixels)
{
    compositor.Copy(Strip(), 2, 1, 128);
    EXPECT_EQ(At(2, 1), Navy);
    ExpectPixel(At(3, 1), 0xff8080c0u);
    // The pixel's own alpha times the copy's.
    ExpectPixel(At(4, 1), 0xff400060u);
}

TEST_F(PixelCompositorTest, BlendingOverAClearTargetAddsCoverage)
{
    compositor.Replace({0, 0, Width, Height}, 0x00000000u);
    compositor.Fill({0, 0, 1, 1}, 0x80ff0000u);
    ExpectPixel(At(0, 0), 0x80800000u);
}

TEST_F(PixelCompositorTest, NothingOutsideTheClipOrTheTargetChanges)
{
    compositor.SetClip({1, 1, 3, 2});
    compositor.Fill({-5, -5, 40, 40}, 0xffff0000u);
    compositor.Copy(Strip(), 0, 2, 255);
    compositor.Copy(Strip(), 0, 0, 255);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            if (!inside) {
                EXPECT_EQ(At(x, y), Navy) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(At(1, 1), 0xffff0000u);
    EXPECT_EQ(At(1, 2), 0xffffffffu);
    for (int y = 0; y < Height; ++y) {
        EXPECT_EQ(pixels[static_cast<std::size_t>(y) * Pitch + Width], Navy) << "the padding past each row is left alone";
    }
}

TEST_F(PixelCompositorTest, AnOpaqueFillReplacesAndAReplaceKeepsTheGivenAlpha)
{
    compositor.Fill({0, 0, 2, 1}, 0xff00ff00u);
    compositor.Replace({0, 1, 2, 1}, 0x10203040u);
    EXPECT_EQ(At(1, 0), 0xff00ff00u);
    EXPECT_EQ(At(1, 1), 0x10203040u);
}

// Corners lower-left, upper-left, upper-right, lower-right of the picture, in target pixels with rows down.
std::array<Vector2, 4> Corners(Vector2 lowerLeft, Vector2 upperLeft, Vector2 upperRight, Vector2 lowerRight)
{
    return {lowerLeft, upperLeft, upperRight, lowerRight};
}

TEST_F(PixelCompositorTest, AParallelogramCoversThePixelsWhoseCentresLieInside)
{
    // A diamond around (4, 2): its tips at x 2 and 6, y 0 and 4.
    ASSERT_TRUE(compositor.DrawParallelogram(Corners({2, 2}, {4, 0}, {6, 2}, {4, 4}), nullptr, Rect(0, 0, 1, 1), 0xffff0000u));
    EXPECT_EQ(At(3, 1), 0xffff0000u);
    EXPECT_EQ(At(4, 2), 0xffff0000u);
    EXPECT_EQ(At(2, 0), Navy);
    EXPECT_EQ(At(6, 3), Navy);
}

TEST_F(PixelCompositorTest, AParallelogramSamplesItsTextureTurnedWithIt)
{
    // Left texel red, right texel green; turned a quarter so the picture's left edge lies along the top row.
    const Texture texture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    ASSERT_TRUE(compositor.DrawParallelogram(Corners({0, 0}, {4, 0}, {4, 4}, {0, 4}), &texture, Rect(0, 0, 1, 1), 0x80ffffffu));
    ExpectPixel(At(1, 0), 0xff800040u);
    ExpectPixel(At(1, 3), 0xff008040u);
    EXPECT_EQ(At(5, 0), Navy);
}

// Source over destination one pixel at a time: the source's alpha times alpha / 255 mixes every byte, the alpha
// byte as if the source were opaque, each divided by 255 rounded down.
std::uint32_t OverOnePixel(std::uint32_t source, std::uint32_t destination, std::uint32_t alpha)
{
    const std::uint32_t take = (source >> 24) * alpha / 255;
    std::uint32_t mixed = 0;
    for (int shift : {24, 16, 8, 0}) {
        const std::uint32_t from = shift == 24 ? 255 : (source >> shift) & 0xff;
        mixed |= (from * take + ((destination >> shift) & 0xff) * (255 - take)) / 255 << shift;
    }
    return mixed;
}

TEST_F(PixelCompositorTest, WideTranslucentRowsBlendEachPixelExactlyAsOneAtATime)
{
    // Seven pixels of different alphas (blocks of four and a tail) over a row of different colours, copied at
    // an alpha and drawn as an unturned parallelogram.
    std::vector<std::uint8_t> rgba;
    for (int x = 0; x < 7; ++x) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(250 - 30 * x), 77, static_cast<std::uint8_t>(1 + 42 * x)});
    }
    const Texture texture(7, 1, rgba);
    const SpanImage image(texture, Rect(0, 0, 1, 1), 7, 1, {});
    for (int x = 0; x < Width; ++x) {
        pixels[Pitch + x] = pixels[2 * Pitch + x] = 0xff000000u | static_cast<std::uint32_t>(x * 0x1f2d3b);
    }
    const std::vector<std::uint32_t> before(pixels);
    compositor.Copy(image, 1, 1, 200);
    ASSERT_TRUE(compositor.DrawParallelogram(Corners({1, 3}, {1, 2}, {8, 2}, {8, 3}), &texture, Rect(0, 0, 1, 1), 0xffffffffu));
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(At(x + 1, 1), OverOnePixel(image.Row(0)[x], before[Pitch + x + 1], 200)) << "copied pixel " << x;
        EXPECT_EQ(At(x + 1, 2), OverOnePixel(image.Row(0)[x], before[2 * Pitch + x + 1], 255)) << "turned pixel " << x;
    }
}

TEST_F(PixelCompositorTest, ACornerSetThatIsNoParallelogramIsLeftToTheCaller)
{
    EXPECT_FALSE(compositor.DrawParallelogram(Corners({0, 3}, {0, 0}, {5, 1}, {3, 3}), nullptr, Rect(0, 0, 1, 1), 0xffffffffu));
    EXPECT_EQ(At(1, 1), Navy);
    EXPECT_TRUE(compositor.DrawParallelogram(Corners({1, 1}, {1, 1}, {1, 1}, {1, 1}), nullptr, Rect(0, 0, 1, 1), 0xffffffffu))
        << "a flat one is drawn, as nothing";
    EXPECT_EQ(At(1, 1), Navy);
}

} // namespace
