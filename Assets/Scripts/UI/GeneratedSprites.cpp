#include "UI/GeneratedSprites.h"

#include "Engine/Color.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Kelvaro::UI {

namespace {

constexpr int MaskSize = 128;
constexpr float CornerRadius = 0.2f;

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

// A square texture of white pixels whose alpha the shader gives from the pixel centre (y up).
std::shared_ptr<const Engine::Sprite> WhiteMask(const char* name, const std::function<float(float, float)>& alphaAt)
{
    std::vector<Engine::Color> pixels;
    pixels.reserve(static_cast<std::size_t>(MaskSize * MaskSize));
    for (int y = 0; y < MaskSize; ++y) {
        for (int x = 0; x < MaskSize; ++x) {
            const float alpha = alphaAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            pixels.push_back(Engine::Color::White().WithAlpha(std::clamp(alpha, 0.0f, 1.0f)));
        }
    }
    return Engine::Sprite::FromPixels(MaskSize, MaskSize, pixels, name);
}

Engine::Vector2 MaskExtent()
{
    return {static_cast<float>(MaskSize), static_cast<float>(MaskSize)};
}

float Radius()
{
    return CornerRadius * static_cast<float>(MaskSize);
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

// A rounded rectangle filled (thickness 0) or outlined, one pixel per canvas unit.
std::shared_ptr<const Engine::Sprite> DrawRounded(const std::string& name, Engine::Vector2 size, float radius,
                                                  float thickness)
{
    const int width = std::max(1, static_cast<int>(std::lround(size.x)));
    const int height = std::max(1, static_cast<int>(std::lround(size.y)));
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
    return Engine::Sprite::FromPixels(width, height, colors, name);
}

// Panels of one size share one sprite.
std::shared_ptr<const Engine::Sprite> Cached(const std::string& name, Engine::Vector2 size, float radius,
                                             float thickness)
{
    static std::map<std::tuple<std::string, float, float, float, float>, std::shared_ptr<const Engine::Sprite>> made;
    std::shared_ptr<const Engine::Sprite>& sprite = made[{name, size.x, size.y, radius, thickness}];
    if (!sprite) {
        sprite = DrawRounded(name, size, radius, thickness);
    }
    return sprite;
}

} // namespace

std::shared_ptr<const Engine::Sprite> GeneratedSprites::Backdrop()
{
    static const std::shared_ptr<const Engine::Sprite> sprite = [] {
        constexpr int width = 4;
        constexpr int height = 256;
        const Engine::Color bottom{0.05f, 0.03f, 0.11f, 1.0f};
        const Engine::Color top{0.17f, 0.08f, 0.30f, 1.0f};
        std::vector<Engine::Color> pixels;
        for (int y = 0; y < height; ++y) {
            const float t = static_cast<float>(y) / static_cast<float>(height - 1);
            const Engine::Color row = Engine::Color::Lerp(bottom, top, t * t);
            pixels.insert(pixels.end(), width, row);
        }
        return Engine::Sprite::FromPixels(width, height, pixels, "Backdrop");
    }();
    return sprite;
}

std::shared_ptr<const Engine::Sprite> GeneratedSprites::RoundedPanel(Engine::Vector2 size, float radius)
{
    return Cached("RoundedPanel", size, radius, 0.0f);
}

std::shared_ptr<const Engine::Sprite> GeneratedSprites::RoundedRing(Engine::Vector2 size, float radius, float thickness)
{
    return Cached("RoundedRing", size, radius, thickness);
}

std::shared_ptr<const Engine::Sprite> GeneratedSprites::CornerMask()
{
    static const std::shared_ptr<const Engine::Sprite> sprite =
        WhiteMask("CornerMask", [](float x, float y) { return 1.0f - InsideRounded(x, y); });
    return sprite;
}

std::shared_ptr<const Engine::Sprite> GeneratedSprites::BlockGloss()
{
    static const std::shared_ptr<const Engine::Sprite> sprite = WhiteMask("BlockGloss", [](float x, float y) {
        const float size = static_cast<float>(MaskSize);
        const float v = y / size;
        const float band = 0.42f * Smooth(0.52f, 0.9f, v);
        const float inset = RoundedRectDistance(x, y, MaskExtent(), Radius());
        const float rim = 0.35f * Coverage(-inset - 1.0f) * (1.0f - Coverage(-inset - 7.0f)) * Smooth(0.35f, 0.8f, v);
        return std::max(band, rim) * InsideRounded(x, y);
    });
    return sprite;
}

std::shared_ptr<const Engine::Sprite> GeneratedSprites::BlockShade()
{
    static const std::shared_ptr<const Engine::Sprite> sprite = WhiteMask("BlockShade", [](float x, float y) {
        const float v = y / static_cast<float>(MaskSize);
        return 0.45f * (1.0f - Smooth(0.0f, 0.3f, v)) * InsideRounded(x, y);
    });
    return sprite;
}

} // namespace Kelvaro::UI
