#include "Platform/Sdl/SdlSurfaces.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Platform::Sdl {

std::shared_ptr<const Engine::Texture> SdlSurfaces::TakeAsTexture(SDL_Surface* surface)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        return nullptr;
    }
    std::shared_ptr<const Engine::Texture> texture;
    if (rgba->w > 0 && rgba->h > 0) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
        SDL_LockSurface(rgba);
        for (int row = 0; row < rgba->h; ++row) {
            const auto* source = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch;
            std::copy_n(source, rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
        }
        SDL_UnlockSurface(rgba);
        texture = std::make_shared<const Engine::Texture>(rgba->w, rgba->h, std::move(pixels));
    }
    SDL_FreeSurface(rgba);
    return texture;
}

} // namespace Platform::Sdl
