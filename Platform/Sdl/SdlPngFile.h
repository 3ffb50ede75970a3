#pragma once

#include "Engine/Render/Texture.h"

#include <memory>
#include <string>

namespace Platform::Sdl {

// Reads image files with SDL_image: the engine's image file reader.
class SdlPngFile {
public:
    // Empty when the file is missing or not an image; the reason goes to the log.
    static std::shared_ptr<const Engine::Texture> Read(const std::string& path);
};

} // namespace Platform::Sdl
