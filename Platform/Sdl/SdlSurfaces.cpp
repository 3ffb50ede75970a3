/*
 * Converts a surface to 32-bit RGBA with SDL and copies it row by row into a tightly packed byte
 * vector, which TakeAsTexture wraps in an engine texture. Both entry points consume the surface
 * they are given, so the caller must not use or free it afterwards.
 */
#include "Platform/Sdl/SdlSurfaces.h"

#include <SDL.h>

#include <algorithm>

namespace Platform::Sdl {

std::shared_ptr<const Engine::Texture> SdlSurfaces::TakeAsTexture(SDL_Surface* surface)
{
    // The size is read first because TakePixels frees the surface.
    const int width = surface->w;
    const int height = surface->h;
    std::vector<std::uint8_t> pixels = TakePixels(surface);
    if (pixels.empty()) {
        return nullptr;
    }
    return std::make_shared<const Engine::Texture>(width, height, std::move(pixels));
}

std::vector<std::uint8_t> SdlSurfaces::TakePixels(SDL_Surface* surface)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The source is freed before the result is checked, so a failed conversion consumes it too.
    SDL_FreeSurface(surface);
    if (!rgba) {
        return {};
    }
    std::vector<std::uint8_t> pixels;
    if (rgba->w > 0 && rgba->h > 0) {
        pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
        SDL_LockSurface(rgba);
        for (int row = 0; row < rgba->h; ++row) {
            // Rows are stepped by pitch, which may include padding after the last pixel. The copy
            // takes just w * 4 bytes, so a 3 pixel wide row gives 12 bytes whatever its pitch is.
            const auto* source = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch;
            std::copy_n(source, rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

} // namespace Platform::Sdl
