#pragma once

#include "Engine/Render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace Platform::Sdl {

// Turns SDL surfaces into engine textures.
class SdlSurfaces {
public:
    // Takes the surface (it is freed here) and copies it out as RGBA rows; empty when it cannot be
    // converted or has no pixels.
    static std::shared_ptr<const Engine::Texture> TakeAsTexture(SDL_Surface* surface);
    // The same, the rows alone (width x height x 4 bytes of the surface as it was).
    static std::vector<std::uint8_t> TakePixels(SDL_Surface* surface);
};

} // namespace Platform::Sdl
