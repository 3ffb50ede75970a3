/*
 * Makes sprites for sets of characters, from baked pictures or painted from the default font. Make
 * renders each character, measures its ink, joins the vertical extents into one shared range of
 * rows and then paints each glyph with a gradient and an outline. BakedSet asks for one picture
 * per character and keeps Make as the fallback. The shared sets are function-local statics, built
 * on first use and kept from then on.
 */
#include "UI/Text/GlyphSprites.h"

#include "UI/BakedArt.h"

#include "Engine/Render/Font.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace Kelvaro::UI {

namespace {

// Inclusive pixel bounds. A right edge below the left one marks a box without ink, which is what
// the defaults give.
struct InkBox {
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;
};

// Gives null when shaping yields no run for the character; Make then leaves that entry empty.
std::shared_ptr<const Engine::Texture> RenderCharacter(char character)
{
    const std::string text(1, character);
    const std::vector<Engine::GlyphRun> runs =
        Engine::FontLibrary::Shape(*Engine::Font::Default(), true, GlyphSprites::PixelSize, text);
    return runs.empty() ? nullptr : Engine::FontLibrary::RenderRun(runs.front());
}

// Coordinates outside the texture read as 0, which lets Paint and OutlineAlpha reach past the
// glyph's edges without checks of their own.
std::uint8_t AlphaAt(const Engine::Texture& texture, int x, int y)
{
    if (x < 0 || y < 0 || x >= texture.Width() || y >= texture.Height()) {
        return 0;
    }
    // Four bytes per pixel, row by row, alpha last: in a texture 10 wide, x 2 and y 1 is byte (10
    // + 2) * 4 + 3 = 51.
    return texture.Pixels()[(static_cast<std::size_t>(y) * texture.Width() + x) * 4 + 3];
}

InkBox FindInk(const Engine::Texture& texture)
{
    // Starts inside out, so the first inked pixel sets all four edges. Without ink, right stays at
    // -1 and the box counts as empty.
    InkBox box{texture.Width(), -1, texture.Height(), -1};
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) {
            if (AlphaAt(texture, x, y) > 0) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

// Grows the glyph by a disc: the result is the strongest alpha within the radius, which gives the
// outline round corners. Radius 4 visits 81 offsets per pixel and reads the 49 inside the disc, so
// the cost climbs with the square of the radius.
float OutlineAlpha(const Engine::Texture& texture, int x, int y, int radius)
{
    std::uint8_t strongest = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy <= radius * radius) {
                strongest = std::max(strongest, AlphaAt(texture, x + dx, y + dy));
            }
        }
    }
    return static_cast<float>(strongest) / 255.0f;
}

std::string GlyphName(char character)
{
    return std::string("Glyph_") + character;
}

void PutPixel(std::vector<std::uint8_t>& rgba, std::size_t index, const Engine::Color& color)
{
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. The
    // clamp comes first, as a value outside the byte range must not reach the cast.
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); };
    rgba[index] = byte(color.r);
    rgba[index + 1] = byte(color.g);
    rgba[index + 2] = byte(color.b);
    rgba[index + 3] = byte(color.a);
}

// The glyph's ink (columns of its own box, rows of the shared box) painted over its outline.
std::shared_ptr<const Engine::Sprite> Paint(const Engine::Texture& glyph, const InkBox& columns, const InkBox& rows,
                                            const GlyphSprites::Style& style, char character)
{
    const int pad = style.outlinePixels;
    // The bounds are inclusive, hence the + 1: columns 10 to 49 with a pad of 4 make 40 + 8 = 48
    // pixels.
    const int width = columns.right - columns.left + 1 + 2 * pad;
    const int height = rows.bottom - rows.top + 1 + 2 * pad;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Runs from 0 on the top row to 1 on the bottom one, padding included; the max avoids
        // dividing by zero when the picture is one row high.
        const float down = static_cast<float>(y) / static_cast<float>(std::max(1, height - 1));
        const Engine::Color fill = Engine::Color::Lerp(style.top, style.bottom, down);
        for (int x = 0; x < width; ++x) {
            const int sourceX = columns.left + x - pad;
            const int sourceY = rows.top + y - pad;
            const float ink = static_cast<float>(AlphaAt(glyph, sourceX, sourceY)) / 255.0f;
            const float edge = OutlineAlpha(glyph, sourceX, sourceY, pad);
            // Ink picks the colour, and the stronger of ink and outline picks the alpha. A
            // half-covered pixel beside a solid one becomes a half-and-half mix of outline and
            // fill at the outline's full alpha, so the glyph's soft edge blends into its outline
            // and not into the background.
            Engine::Color color = Engine::Color::Lerp(style.outline, fill, ink);
            color.a = std::max(ink, edge * style.outline.a);
            PutPixel(rgba, (static_cast<std::size_t>(y) * width + x) * 4, color);
        }
    }
    auto texture = std::make_shared<const Engine::Texture>(width, height, std::move(rgba));
    return Engine::Sprite::Create(texture, GlyphName(character));
}

// A shared set, loaded from the build's pictures "<prefix><character>"; drawn as a whole when one is missing.
GlyphSprites::Sprites BakedSet(const std::string& prefix, std::string_view characters, const GlyphSprites::Style& style)
{
    // Kept across the loop, so the first fallback draws the whole set and later ones reuse it. A
    // character drawn alone would be cut to its own height and not to the rows shared by the set.
    std::optional<GlyphSprites::Sprites> drawn;
    GlyphSprites::Sprites sprites(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const auto texture = BakedArt::Get(prefix + characters[i], [&]() -> std::shared_ptr<const Engine::Texture> {
            if (!drawn) {
                drawn = GlyphSprites::Make(characters, style);
            }
            return (*drawn)[i] ? (*drawn)[i]->GetTexture() : nullptr;
        });
        // Without a texture the entry stays null, and index i still belongs to characters[i].
        if (texture) {
            sprites[i] = Engine::Sprite::Create(texture, GlyphName(characters[i]));
        }
    }
    return sprites;
}

} // namespace

GlyphSprites::Sprites GlyphSprites::Make(std::string_view characters, const Style& style)
{
    std::vector<std::shared_ptr<const Engine::Texture>> glyphs;
    std::vector<InkBox> boxes;
    // Starts inside out like FindInk: top 384 (96 * 4) and bottom -1 give way to the first inked
    // glyph. Only the vertical edges of this box are used.
    InkBox rows{0, 0, GlyphSprites::PixelSize * 4, -1};
    for (char character : characters) {
        glyphs.push_back(RenderCharacter(character));
        boxes.push_back(glyphs.back() ? FindInk(*glyphs.back()) : InkBox{});
        // The default box of a glyph that could not be rendered has top 0 and would stretch the
        // shared rows up to the texture's edge, so boxes without ink are left out.
        if (boxes.back().right >= boxes.back().left) {
            rows.top = std::min(rows.top, boxes.back().top);
            rows.bottom = std::max(rows.bottom, boxes.back().bottom);
        }
    }
    // Painting needs a second pass, as the shared rows are known only once every glyph has been
    // measured.
    Sprites sprites(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (glyphs[i] && boxes[i].right >= boxes[i].left) {
            sprites[i] = Paint(*glyphs[i], boxes[i], rows, style, characters[i]);
        }
    }
    return sprites;
}

GlyphSprites::Style GlyphSprites::Gold()
{
    // In order: gradient top, gradient bottom, outline colour, outline width in pixels.
    return {Engine::Color::FromBytes(255, 244, 170), Engine::Color::FromBytes(245, 160, 20),
            Engine::Color::FromBytes(70, 28, 8), 4};
}

GlyphSprites::Style GlyphSprites::White()
{
    return {Engine::Color::FromBytes(255, 255, 255), Engine::Color::FromBytes(214, 222, 255),
            Engine::Color::FromBytes(30, 16, 60), 4};
}

const GlyphSprites::Sprites& GlyphSprites::GoldDigits()
{
    static const Sprites sprites = BakedSet("GoldDigit_", "0123456789", Gold());
    return sprites;
}

const GlyphSprites::Sprites& GlyphSprites::WhiteDigits()
{
    static const Sprites sprites = BakedSet("WhiteDigit_", "0123456789", White());
    return sprites;
}

const GlyphSprites::Sprites& GlyphSprites::GoldLetters()
{
    static const Sprites sprites = BakedSet("GoldLetter_", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", Gold());
    return sprites;
}

} // namespace Kelvaro::UI
