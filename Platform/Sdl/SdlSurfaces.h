#pragma once

#include "Engine/Render/Texture.h"

#include <memory>

struct SDL_Surface;

namespace Platform::Sdl {

// Turns SDL surfaces into engine textures.
class SdlSurfaces {
public:
    // Takes the surface (it is freed here) and copies it out as RGBA rows; empty when it cannot be
    // converted or has no pixels.
    static std::shared_ptr<const Engine::Texture> TakeAsTexture(SDL_Surface* surface);
};

} // namespace Platform::Sdl
