/*
 * Builds the popup word pictures and the coin picture, each requested from BakedArt under a name
 * together with a function that draws it. A word's name encodes its text and style; drawing it
 * makes the glyphs, measures the row and then copies them side by side. Measuring and copying
 * share one width rule, which keeps the copies inside the pixel buffer. The coin is computed pixel
 * by pixel, and its sprite is kept for the rest of the program.
 */
#include "Effects/Feedback/BannerSprites.h"

#include "UI/BakedArt.h"

#include "Engine/Base/Color.h"
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace Kelvaro::Effects {

namespace {

constexpr int SpaceWidth = UI::GlyphSprites::PixelSize * 3 / 10;
constexpr int CoinPixels = 64;
// Popups are shown at a given width with their height from the picture, so short words are padded to a
// banner's proportions rather than drawn as tall blocks.
constexpr int MinAspect = 4;

int WidthOf(const std::shared_ptr<const Engine::Sprite>& glyph)
{
    return glyph ? glyph->GetTexture()->Width() : SpaceWidth;
}

// Copies a glyph's pixels into the row at column x; glyphs of one set share their height.
void Blit(const Engine::Texture& glyph, int x, int rowWidth, std::vector<std::uint8_t>& rgba)
{
    for (int y = 0; y < glyph.Height(); ++y) {
        const auto from = glyph.Pixels().begin() + static_cast<std::ptrdiff_t>(y) * glyph.Width() * 4;
        // Four bytes per pixel on both sides. The caller must keep x plus the glyph's width within
        // rowWidth, or the copy runs into the next row.
        const auto to = rgba.begin() + (static_cast<std::ptrdiff_t>(y) * rowWidth + x) * 4;
        std::copy(from, from + static_cast<std::ptrdiff_t>(glyph.Width()) * 4, to);
    }
}

// Brightness across the coin's face: a darker rim, a lighter spot up and to the left, soft edges.
Engine::Color CoinPixel(int x, int y)
{
    // The centre is 31.5, between two pixels, and the radius 31. Coverage falls from 1 at distance
    // 30.5 to 0 at 31.5, a soft edge one pixel wide that still fits the picture.
    const float centre = (CoinPixels - 1) / 2.0f;
    const float radius = CoinPixels / 2.0f - 1.0f;
    const float dx = static_cast<float>(x) - centre;
    const float dy = static_cast<float>(y) - centre;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float coverage = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
    const float rim = distance > radius * 0.78f ? 0.72f : 1.0f;
    const float spotX = dx + radius * 0.35f;
    const float spotY = dy - radius * 0.35f;
    const float spot = std::exp(-(spotX * spotX + spotY * spotY) / (radius * radius * 0.08f));
    // The plain rim gives 0.72 * 0.9 = 0.648. At the middle of the highlight 0.9 + 0.35 makes
    // 1.25, hence the cap at 1.
    const float shade = std::min(1.0f, rim * 0.9f + spot * 0.35f);
    return {shade, shade, shade, coverage};
}

} // namespace

std::shared_ptr<const Engine::Sprite> BannerSprites::Word(std::string_view text, const UI::GlyphSprites::Style& style)
{
    // The lambda refers to this call's arguments, so it must not be kept beyond the call.
    const auto texture = UI::BakedArt::Get(BakedName(text, style), [&] { return DrawWord(text, style); });
    return texture ? Engine::Sprite::Create(texture, "Banner_" + std::string(text)) : nullptr;
}

std::shared_ptr<const Engine::Texture> BannerSprites::DrawWord(std::string_view text, const UI::GlyphSprites::Style& style)
{
    const UI::GlyphSprites::Sprites glyphs = UI::GlyphSprites::Make(text, style);
    const auto drawn = std::find_if(glyphs.begin(), glyphs.end(), [](const auto& glyph) { return glyph != nullptr; });
    if (drawn == glyphs.end()) {
        return nullptr;
    }
    // Null glyphs have no texture to measure, so the first drawn one supplies the height for the
    // whole row.
    const int height = (*drawn)->GetTexture()->Height();
    int textWidth = 0;
    for (const auto& glyph : glyphs) {
        textWidth += WidthOf(glyph);
    }
    const int width = std::max(textWidth, height * MinAspect);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // With height 100 and text 250 wide, the picture is 400 wide and the text starts at column 75.
    // The buffer starts zeroed, so padding and gaps stay transparent.
    int x = (width - textWidth) / 2;
    for (const auto& glyph : glyphs) {
        if (glyph) {
            Blit(*glyph->GetTexture(), x, width, rgba);
        }
        x += WidthOf(glyph);
    }
    return std::make_shared<const Engine::Texture>(width, height, std::move(rgba));
}

// Exact for every text and style: letters and digits stay, other characters and the style's values go in hex.
std::string BannerSprites::BakedName(std::string_view text, const UI::GlyphSprites::Style& style)
{
    std::string name = "Banner_";
    char hex[16];
    for (const char character : text) {
        if (std::isalnum(static_cast<unsigned char>(character))) {
            name += character;
        } else {
            // "A b" becomes "A_20b". An underscore is itself written as _5f, so it cannot be
            // mistaken for the start of an escape.
            std::snprintf(hex, sizeof(hex), "_%02x", static_cast<unsigned char>(character));
            name += hex;
        }
    }
    for (const Engine::Color& color : {style.top, style.bottom, style.outline}) {
        for (const float channel : {color.r, color.g, color.b, color.a}) {
            // The float's bits are written rather than a rounded decimal, so styles that differ
            // only slightly get different names; 1.0 becomes _3f800000.
            std::snprintf(hex, sizeof(hex), "_%08x", std::bit_cast<std::uint32_t>(channel));
            name += hex;
        }
    }
    return name + "_" + std::to_string(style.outlinePixels);
}

std::shared_ptr<const Engine::Sprite> BannerSprites::Coin()
{
    // Made on the first call; later calls return the same sprite.
    static const std::shared_ptr<const Engine::Sprite> coin = Engine::Sprite::Create(UI::BakedArt::Get("Coin", [] {
        std::vector<Engine::Color> colors;
        colors.reserve(static_cast<std::size_t>(CoinPixels) * CoinPixels);
        for (int y = 0; y < CoinPixels; ++y) {
            for (int x = 0; x < CoinPixels; ++x) {
                colors.push_back(CoinPixel(x, y));
            }
        }
        return Engine::Texture::FromColors(CoinPixels, CoinPixels, colors);
    }), "Coin");
    return coin;
}

} // namespace Kelvaro::Effects
