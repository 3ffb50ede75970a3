#include "UI/GeneratedSprites.h"

#include <gtest/gtest.h>

#include <cmath>

namespace UiTest {
namespace {

using Kelvaro::UI::GeneratedSprites;

// The texel of a sliced picture that a panel's pixel takes when the panel is drawn one pixel per unit: corners
// as they are, everything between them from the middle column or row.
int SlicedTexel(int pixel, int panel, int picture, int border)
{
    if (pixel < border) {
        return pixel;
    }
    if (pixel >= panel - border) {
        return pixel - (panel - picture);
    }
    return border;
}

// A panel drawn from its small sliced picture shows what the picture of its own size shows, pixel for pixel.
TEST(GeneratedSpritesTest, ASlicedRoundedPictureIsThePanelOfAnySize)
{
    const struct {
        const char* name;
        int width;
        int height;
        float radius;
        float thickness;
    } cases[] = {
        {"panel", 300, 120, 24.0f, 0.0f},
        {"half-unit radius", 181, 64, 18.5f, 0.0f},
        {"pill", 240, 80, 40.0f, 0.0f},
        {"ring", 200, 90, 30.0f, 3.0f},
        {"ring thicker than its rounding", 60, 50, 4.0f, 7.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Vector2 size{static_cast<float>(c.width), static_cast<float>(c.height)};
        const auto sprite = c.thickness > 0.0f ? GeneratedSprites::RoundedRing(size, c.radius, c.thickness)
                                               : GeneratedSprites::RoundedPanel(size, c.radius);
        ASSERT_TRUE(sprite);
        const Engine::Texture& sliced = *sprite->GetTexture();
        const auto border = static_cast<int>(sprite->Border().left);
        EXPECT_EQ(sliced.Width(), 2 * border + 1);
        const auto whole = GeneratedSprites::RoundedPicture(c.width, c.height, c.radius, c.thickness);
        int differing = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const Engine::Color panel = whole->PixelAt(x, y);
                const Engine::Color piece = sliced.PixelAt(SlicedTexel(x, c.width, sliced.Width(), border),
                                                           SlicedTexel(y, c.height, sliced.Height(), border));
                differing += panel.a != piece.a ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(GeneratedSpritesTest, PanelsOfOneRadiusShareOnePictureAndARadiusBeyondHalfASideIsHeld)
{
    EXPECT_EQ(GeneratedSprites::RoundedPanel({400, 100}, 20), GeneratedSprites::RoundedPanel({90, 60}, 20));
    EXPECT_NE(GeneratedSprites::RoundedPanel({400, 100}, 20), GeneratedSprites::RoundedRing({400, 100}, 20, 2));
    EXPECT_EQ(GeneratedSprites::RoundedPanel({100, 30}, 50), GeneratedSprites::RoundedPanel({400, 30}, 15));
}

} // namespace
} // namespace UiTest
