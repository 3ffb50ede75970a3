/*
 * Compares two lists of quads and checks which pixel rectangles FrameDamage wants painted again.
 * Quads use screen points with y up, while damage uses pixel rows counted from the top, so
 * PixelsOf translates between them. Covers then asks whether a damage rectangle holds the expected
 * area.
 */
#include "Engine/Render/FrameDamage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

constexpr int Width = 200;
constexpr int Height = 100;

// A square of side size with its lower-left corner at (x, y), screen points with y up.
Quad Square(float x, float y, float size, Color color = Color::White())
{
    Quad quad;
    quad.corners = {Vector2(x, y), Vector2(x, y + size), Vector2(x + size, y + size), Vector2(x + size, y)};
    quad.color = color;
    return quad;
}

bool Covers(const std::vector<PixelRect>& damage, const PixelRect& area)
{
    for (const PixelRect& rect : damage) {
        // The intersection equals the area just when this one rectangle contains all of it. An
        // area split between two rectangles counts as not covered.
        if (rect.Intersection(area) == area) {
            return true;
        }
    }
    return false;
}

// The square's pixels in the target's rows, which count down from the top.
PixelRect PixelsOf(float x, float y, float size)
{
    // The top edge becomes the first row: a square at (10, 10) of size 20 starts at row 100 - 30 =
    // 70.
    return {static_cast<int>(x), Height - static_cast<int>(y + size), static_cast<int>(size), static_cast<int>(size)};
}

TEST(FrameDamageTest, TheSameQuadsInTheSameOrderChangeNothing)
{
    // The first and last quads are equal, so duplicates must be matched without reporting a
    // change.
    const std::vector<Quad> frame = {Square(10, 10, 20), Square(15, 15, 20, Color(1, 0, 0)), Square(10, 10, 20)};
    EXPECT_TRUE(FrameDamage::Between(frame, frame, Width, Height).empty());
}

TEST(FrameDamageTest, AMovedQuadDamagesWhereItWasAndWhereItIs)
{
    const std::vector<Quad> shown = {Square(0, 0, 100, Color(0, 0, 1)), Square(10, 10, 20)};
    const std::vector<Quad> next = {Square(0, 0, 100, Color(0, 0, 1)), Square(150, 60, 20)};
    const auto damage = FrameDamage::Between(shown, next, Width, Height);
    EXPECT_TRUE(Covers(damage, PixelsOf(10, 10, 20)));
    EXPECT_TRUE(Covers(damage, PixelsOf(150, 60, 20)));
    EXPECT_FALSE(Covers(damage, PixelsOf(60, 60, 20))) << "the untouched backdrop is not painted again";
}

TEST(FrameDamageTest, ChangesOfColourTextureOrPartAreDamage)
{
    const Quad plain = Square(40, 40, 20);
    Quad recoloured = plain;
    recoloured.color = Color(1, 1, 1, 0.5f);
    Quad textured = plain;
    textured.texture = std::make_shared<const Texture>(1, 1, std::vector<std::uint8_t>{1, 2, 3, 255});
    Quad cut = plain;
    cut.uv = Rect(0.0f, 0.0f, 0.5f, 1.0f);
    // The corners stay the same in each case, so the damage must come from comparing colour,
    // texture and uv.
    for (const Quad& changed : {recoloured, textured, cut}) {
        EXPECT_TRUE(Covers(FrameDamage::Between({plain}, {changed}, Width, Height), PixelsOf(40, 40, 20)));
    }
}

TEST(FrameDamageTest, OverlappingQuadsThatSwapTheirOrderDamageTheirPixels)
{
    const Quad red = Square(20, 20, 40, Color(1, 0, 0));
    const Quad blue = Square(40, 40, 40, Color(0, 0, 1));
    const auto damage = FrameDamage::Between({Square(0, 0, 10), red, blue}, {Square(0, 0, 10), blue, red}, Width, Height);
    // Red spans 20 to 60 and blue 40 to 80 on both axes, so the swap shows in the square from 40
    // to 60. The small square keeps its place and is left alone.
    EXPECT_TRUE(Covers(damage, PixelsOf(40, 40, 20)));
    EXPECT_FALSE(Covers(damage, PixelsOf(0, 0, 10)));
}

TEST(FrameDamageTest, AQuadThatVanishesOrAppearsIsDamage)
{
    const Quad square = Square(120, 30, 30);
    EXPECT_TRUE(Covers(FrameDamage::Between({square}, {}, Width, Height), PixelsOf(120, 30, 30)));
    EXPECT_TRUE(Covers(FrameDamage::Between({}, {square}, Width, Height), PixelsOf(120, 30, 30)));
}

TEST(FrameDamageTest, MostOfTheTargetChangingRepaintsAllOfIt)
{
    // The two squares fill 2 * 8100 = 16200 of 20000 pixels, about 81 percent, so one full
    // rectangle replaces them.
    const auto damage = FrameDamage::Between({}, {Square(0, 0, 90), Square(100, 0, 90)}, Width, Height);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0], (PixelRect{0, 0, Width, Height}));
}

TEST(FrameDamageTest, BoundsKeepAPixelOfMarginInsideTheTarget)
{
    // In x, 10.5 to 20.5 rounds out to 10 and 21, and the margin makes it 9 to 22, a width of 13.
    // In y, the top edge is 100 - 30.2 = 69.8, which gives row 69 and then 68.
    EXPECT_EQ(FrameDamage::Bounds(Square(10.5f, 20.2f, 10), Width, Height), (PixelRect{9, 68, 13, 13}));
    // The right edge is 10 + 1 = 11 and the top row 90 - 1 = 89. The other two sides are cut at
    // the target's border.
    EXPECT_EQ(FrameDamage::Bounds(Square(-50, -50, 60), Width, Height), (PixelRect{0, 89, 11, 11}));
    EXPECT_TRUE(FrameDamage::Bounds(Square(500, 500, 10), Width, Height).IsEmpty());
}

} // namespace
