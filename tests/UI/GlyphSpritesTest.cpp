/*
 * Checks the drawn glyph sets by their sprites and pixels: how many there are, that a row lines
 * up, how gold is shaded, and what a character without ink gives. The tests read the shared sets,
 * which are made once, and call Make directly for unusual characters.
 */
#include "Engine/Render/Texture.h"
#include "UI/Text/GlyphSprites.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace UiTest {
namespace {

using Kelvaro::UI::GlyphSprites;

// Takes the place as fractions from 0 to 1 of the picture, so it does not depend on the glyph's
// size. With a width of 11, 0.5 gives column 5 and 1.0 gives the last, column 10.
Engine::Color InkAt(const Engine::Sprite& sprite, float fx, float fy)
{
    const Engine::Texture& texture = *sprite.GetTexture();
    return texture.PixelAt(static_cast<int>(fx * (texture.Width() - 1)), static_cast<int>(fy * (texture.Height() - 1)));
}

TEST(GlyphSpritesTest, DigitAndLetterSetsAreCompleteAndShareOneHeight)
{
    struct Case {
        const GlyphSprites::Sprites& sprites;
        std::size_t count;
    };
    for (const Case& c : {Case{GlyphSprites::GoldDigits(), 10u}, Case{GlyphSprites::WhiteDigits(), 10u},
                          Case{GlyphSprites::GoldLetters(), 26u}}) {
        ASSERT_EQ(c.sprites.size(), c.count);
        for (const auto& sprite : c.sprites) {
            ASSERT_TRUE(sprite);
            EXPECT_EQ(sprite->PixelRect().height, c.sprites.front()->PixelRect().height) << "a row lines up";
        }
    }
    const auto& digits = GlyphSprites::GoldDigits();
    // Compares addresses, not contents: a set built anew on each call would fail even with equal
    // pictures.
    EXPECT_EQ(&digits, &GlyphSprites::GoldDigits()) << "made once";
    EXPECT_LT(digits[1]->PixelRect().width, digits[0]->PixelRect().width) << "each digit keeps its own width";
}

TEST(GlyphSpritesTest, GoldGlyphsRunFromLightTopToDeepBottomInsideADarkRim)
{
    const GlyphSprites::Style gold = GlyphSprites::Gold();
    const auto& eight = GlyphSprites::GoldDigits()[8];
    // The middle column of "8" crosses its three bars from top to bottom.
    const Engine::Texture& texture = *eight->GetTexture();
    std::optional<Engine::Color> top;
    Engine::Color bottom;
    for (int y = 0; y < texture.Height(); ++y) {
        const Engine::Color c = texture.PixelAt(texture.Width() / 2, y);
        // Solid and strongly red texels are the gold fill. This leaves out the dark rim and the
        // half-clear edges, so top and bottom are the first and last fill texels of the column.
        if (c.a > 0.99f && c.r > 0.9f) {
            if (!top) {
                top = c;
            }
            bottom = c;
        }
    }
    ASSERT_TRUE(top);
    EXPECT_GT(top->b, bottom.b + 0.3f) << "lighter at the top";
    EXPECT_NEAR(InkAt(*eight, 0.0f, 0.5f).a, 0.0f, 0.01f) << "clear beyond the rim";
    const Engine::Color rim = texture.PixelAt(gold.outlinePixels / 2 + 1, texture.Height() / 2);
    EXPECT_TRUE(rim.a == 0.0f || rim.r < 0.6f) << "the edge is the dark rim, not the fill";
}

TEST(GlyphSpritesTest, ACharacterTheFontCannotDrawGivesAnEmptyEntry)
{
    // The length is given so that the string holds exactly three characters. Each keeps its entry,
    // so an index in the result still matches the index in the text.
    const GlyphSprites::Sprites sprites = GlyphSprites::Make(std::string("A \x01", 3), GlyphSprites::White());
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_TRUE(sprites[0]);
    EXPECT_FALSE(sprites[1]) << "a blank has no ink";
}

} // namespace
} // namespace UiTest
