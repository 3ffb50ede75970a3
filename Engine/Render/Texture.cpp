#include "Engine/Render/Texture.h"

#include "Engine/Base/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

std::uint64_t NextTextureId()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::uint8_t ToByte(float component)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

Texture::PngReader& PngReaderSlot()
{
    static Texture::PngReader reader;
    return reader;
}

} // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba)), _id(NextTextureId()), _opaque(true)
{
    if (width <= 0 || height <= 0 || _rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::invalid_argument("Texture: pixel data does not match its size");
    }
    for (std::size_t alpha = 3; alpha < _rgba.size() && _opaque; alpha += 4) {
        _opaque = _rgba[alpha] == 255;
    }
}

std::shared_ptr<const Texture> Texture::FromColors(int width, int height, const std::vector<Color>& colors)
{
    if (width <= 0 || height <= 0 || colors.size() != static_cast<std::size_t>(width) * height) {
        Log::Error("[Texture] FromColors: " + std::to_string(colors.size()) + " colours for " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(colors.size() * 4);
    for (int y = 0; y < height; ++y) {
        const int targetRow = height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const Color& c = colors[static_cast<std::size_t>(y) * width + x];
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(targetRow) * width + x) * 4];
            out[0] = ToByte(c.r);
            out[1] = ToByte(c.g);
            out[2] = ToByte(c.b);
            out[3] = ToByte(c.a);
        }
    }
    return std::make_shared<const Texture>(width, height, std::move(rgba));
}

std::shared_ptr<const Texture> Texture::LoadPng(const std::string& path)
{
    const PngReader& reader = PngReaderSlot();
    if (!reader) {
        Log::Error("[Texture] cannot load " + path + ": no image file reader is installed");
        return nullptr;
    }
    return reader(path);
}

void Texture::SetPngReader(PngReader reader)
{
    PngReaderSlot() = std::move(reader);
}

Color Texture::PixelAt(int x, int yFromTop) const
{
    if (x < 0 || x >= _width || yFromTop < 0 || yFromTop >= _height) {
        return Color::Clear();
    }
    const std::uint8_t* p = &_rgba[(static_cast<std::size_t>(yFromTop) * _width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

} // namespace Engine
