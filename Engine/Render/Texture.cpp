#include "Engine/Render/Texture.h"

#include "Engine/Base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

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

std::shared_ptr<const Texture> FromSurface(SDL_Surface* loaded)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        const auto* source = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch;
        std::copy_n(source, rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<const Texture>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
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
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("[Texture] cannot load " + path + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(loaded);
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
