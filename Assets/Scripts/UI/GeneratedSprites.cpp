#include "UI/GeneratedSprites.h"

#include "UI/BakedArt.h"

#include "Engine/Base/Color.h"
#include "Engine/Base/Rect.h"
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Kelvaro::UI {

namespace {

constexpr int MaskSize = 128;

// Signed distance from the edge of a rounded rectangle of the given size (negative inside).
float RoundedRectDistance(float x, float y, Engine::Vector2 size, float radius)
{
    const float qx = std::abs(x - size.x * 0.5f) - (size.x * 0.5f - radius);
    const float qy = std::abs(y - size.y * 0.5f) - (size.y * 0.5f - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Coverage of a pixel by the inside of an edge at this distance, with a one-pixel soft edge.
float Coverage(float distance)
{
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

std::shared_ptr<const Engine::Texture> DrawWhiteMask(const std::function<float(float, float)>& alphaAt)
{
    std::vector<Engine::Color> pixels;
    pixels.reserve(static_cast<std::size_t>(MaskSize * MaskSize));
    for (int y = 0; y < MaskSize; ++y) {
        for (int x = 0; x < MaskSize; ++x) {
            const float alpha = alphaAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            pixels.push_back(Engine::Color::White().WithAlpha(std::clamp(alpha, 0.0f, 1.0f)));
        }
    }
    return Engine::Texture::FromColors(MaskSize, MaskSize, pixels);
}

// A square texture of white pixels whose alpha is given at each pixel centre (y up), kept under name.
std::shared_ptr<const Engine::Texture> WhiteMaskTexture(const std::string& name, const std::function<float(float, float)>& alphaAt)
{
    return BakedArt::Get(name, [&] { return DrawWhiteMask(alphaAt); });
}

// A part of a mask, so an image draws only the pixels that show something.
std::shared_ptr<const Engine::Sprite> Cut(const std::shared_ptr<const Engine::Texture>& texture, Engine::Rect pixels,
                                          const char* name)
{
    return Engine::Sprite::Create(texture, pixels, {0.5f, 0.5f}, name);
}

Engine::Vector2 MaskExtent()
{
    return {static_cast<float>(MaskSize), static_cast<float>(MaskSize)};
}

float Radius()
{
    return GeneratedSprites::CornerShare * static_cast<float>(MaskSize);
}

float InsideRounded(float x, float y)
{
    return Coverage(RoundedRectDistance(x, y, MaskExtent(), Radius()));
}

float Smooth(float edge0, float edge1, float value)
{
    const float t = std::clamp((value - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The border of a sliced rounded picture: wide enough for the rounding and the stroke, in whole pixels, so
// the one column and row between the corners are those of a panel of any size.
int SliceBorder(float radius, float thickness)
{
    return std::max(0, static_cast<int>(std::ceil(std::max(radius, thickness))));
}

// One picture per radius and stroke, shared by panels of every size: its corners are the corners of any
// such panel drawn one pixel per unit, and its middle column and row stretch to the panel's edges.
std::shared_ptr<const Engine::Sprite> DrawSlicedRounded(const std::string& name, float radius, float thickness)
{
    const int border = SliceBorder(radius, thickness);
    const int side = 2 * border + 1;
    const std::string baked = name + "_r" + BakedArt::NamePart(radius) + "_t" + BakedArt::NamePart(thickness);
    const auto edge = static_cast<float>(border);
    return Engine::Sprite::CreateSliced(
        BakedArt::Get(baked, [&] { return GeneratedSprites::RoundedPicture(side, side, radius, thickness); }), {edge, edge, edge, edge},
        name);
}

// A rounding larger than half the panel's side would not meet itself: it is held to a half side.
std::shared_ptr<const Engine::Sprite> Cached(const std::string& name, Engine::Vector2 size, float radius,
                                             float thickness)
{
    static std::map<std::tuple<std::string, float, float>, std::shared_ptr<const Engine::Sprite>> made;
    const float held = std::max(0.0f, std::min({radius, size.x * 0.5f, size.y * 0.5f}));
    std::shared_ptr<const Engine::Sprite>& sprite = made[{name, held, thickness}];
    if (!sprite) {
        sprite = DrawSlicedRounded(name, held, thickness);
    }
    return sprite;
}

} // namespace

std::shared_ptr<const Engine::Texture> GeneratedSprites::RoundedPicture(int width, int height, float radius, float thickness)
{
    const Engine::Vector2 pixels{static_cast<float>(width), static_cast<float>(height)};
    std::vector<Engine::Color> colors;
    colors.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float distance =
                RoundedRectDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, pixels, radius);
            const float hole = thickness > 0.0f ? Coverage(distance + thickness) : 0.0f;
            colors.push_back(Engine::Color::White().WithAlpha(Coverage(distance) * (1.0f - hole)));
        }
    }
    return Engine::Texture::FromColors(width, height, colors);
}

std::shared_ptr<const Engine::Sprite> GeneratedSprites::RoundedPanel(Engine::Vector2 size, float radius)
{
    return Cached("RoundedPanel", size, radius, 0.0f);
}

std::shared_ptr<const Engine::Sprite> GeneratedSprites::RoundedRing(Engine::Vector2 size, float radius, float thickness)
{
    return Cached("RoundedRing", size, radius, thickness);
}

std::shared_ptr<const Engine::Sprite> GeneratedSprites::BlockRim(float side, float thickness)
{
    static std::map<std::pair<float, float>, std::shared_ptr<const Engine::Sprite>> made;
    std::shared_ptr<const Engine::Sprite>& sprite = made[{side, thickness}];
    if (!sprite) {
        const int pixels = std::max(1, static_cast<int>(std::lround(side)));
        const std::string baked = "BlockRim_" + std::to_string(pixels) + "_t" + BakedArt::NamePart(thickness);
        sprite = Engine::Sprite::Create(BakedArt::Get(baked, [&] {
            return RoundedPicture(pixels, pixels, side * CornerShare, thickness);
        }), "BlockRim");
    }
    return sprite;
}

std::shared_ptr<const Engine::Sprite> GeneratedSprites::RoundedCorner(int corner)
{
    static const std::shared_ptr<const Engine::Texture> mask =
        WhiteMaskTexture("RoundedCornerMask", [](float x, float y) { return 1.0f - InsideRounded(x, y); });
    static const std::array<std::shared_ptr<const Engine::Sprite>, 4> corners = [] {
        const float side = CornerShare * static_cast<float>(MaskSize);
        const float far = static_cast<float>(MaskSize) - side;
        const std::array<Engine::Vector2, 4> origins{{{0.0f, 0.0f}, {0.0f, far}, {far, far}, {far, 0.0f}}};
        std::array<std::shared_ptr<const Engine::Sprite>, 4> cut;
        for (std::size_t i = 0; i < cut.size(); ++i) {
            cut[i] = Cut(mask, {origins[i].x, origins[i].y, side, side}, "RoundedCorner");
        }
        return cut;
    }();
    return corners[static_cast<std::size_t>(std::clamp(corner, 0, 3))];
}

std::shared_ptr<const Engine::Sprite> GeneratedSprites::BlockGloss()
{
    static const std::shared_ptr<const Engine::Sprite> sprite = [] {
        const auto texture = WhiteMaskTexture("BlockGlossMask", [](float x, float y) {
            const float v = y / static_cast<float>(MaskSize);
            const float band = 0.42f * Smooth(0.55f, 0.9f, v);
            const float inset = RoundedRectDistance(x, y, MaskExtent(), Radius());
            const float rim =
                0.35f * Coverage(-inset - 1.0f) * (1.0f - Coverage(-inset - 7.0f)) * Smooth(GeneratedSprites::GlossFrom, 0.8f, v);
            return std::max(band, rim) * InsideRounded(x, y);
        });
        const float from = GlossFrom * static_cast<float>(MaskSize);
        return Cut(texture, {0.0f, from, static_cast<float>(MaskSize), static_cast<float>(MaskSize) - from}, "BlockGloss");
    }();
    return sprite;
}

std::shared_ptr<const Engine::Sprite> GeneratedSprites::BlockShade()
{
    static const std::shared_ptr<const Engine::Sprite> sprite = [] {
        const auto texture = WhiteMaskTexture("BlockShadeMask", [](float x, float y) {
            const float v = y / static_cast<float>(MaskSize);
            return 0.45f * (1.0f - Smooth(0.0f, ShadeTo, v)) * InsideRounded(x, y);
        });
        return Cut(texture, {0.0f, 0.0f, static_cast<float>(MaskSize), ShadeTo * static_cast<float>(MaskSize)},
                   "BlockShade");
    }();
    return sprite;
}

} // namespace Kelvaro::UI
