/*
 * Keeps RGBA8 images whose bytes are either given at construction or decoded on first use, each
 * under a unique id. Both ways end alike: the opacity is found, then the decoded flag is set.
 * Readers test that flag without a lock, so it must be written last. PNG files come in through a
 * reader function that has to be installed beforehand.
 */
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

// Components are clamped first, then rounded to nearest: 0.5 gives 127.5 and so 128, and 1.7 gives
// 255.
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
    : _width(width), _height(height), _id(NextTextureId()), _rgba(std::move(rgba))
{
    // The sign tests come first, since ByteCount would turn a negative size into a huge unsigned
    // number.
    if (width <= 0 || height <= 0 || _rgba.size() != ByteCount()) {
        throw std::invalid_argument("Texture: pixel data does not match its size");
    }
    FindOpacity();
    _decoded.store(true, std::memory_order_release);
}

Texture::Texture(int width, int height, Decoder decode, std::string name)
    : _width(width), _height(height), _id(NextTextureId()), _decode(std::move(decode)), _name(std::move(name))
{
    if (width <= 0 || height <= 0 || !_decode) {
        throw std::invalid_argument("Texture: a picture to decode needs a size and a decoder");
    }
}

void Texture::Decode() const
{
    std::lock_guard lock(_decoding);
    // Another thread may have decoded while this one waited for the lock. The lock already orders
    // the memory, so a relaxed load is enough.
    if (_decoded.load(std::memory_order_relaxed)) {
        return;
    }
    _rgba = _decode();
    // Frees whatever the decoder captured. If the decoder throws, this line is not reached and the
    // next reader tries again.
    _decode = nullptr;
    if (_rgba.size() != ByteCount()) {
        if (!_rgba.empty()) {
            Log::Error("[Texture] " + _name + ": the decoded picture is not " + std::to_string(_width) + "x" + std::to_string(_height) +
                       "; drawn clear");
        }
        _rgba.assign(ByteCount(), 0);
    }
    FindOpacity();
    _decoded.store(true, std::memory_order_release);
}

void Texture::FindOpacity() const
{
    _opaque = true;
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
        // Input starts at the bottom row, storage at the top: with height 4, y 0 goes to row 3 and
        // y 3 to row 0.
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
    // With width 10, pixel (3, 2) is number 23 and starts at byte 92.
    const std::uint8_t* p = &Pixels()[(static_cast<std::size_t>(yFromTop) * _width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

} // namespace Engine
