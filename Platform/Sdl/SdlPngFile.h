#pragma once

#include "Engine/Render/Texture.h"

#include <memory>
#include <string>

namespace Platform::Sdl {

// Reads image files with SDL_image: the engine's image file reader. A PNG file is read whole at once but
// decoded only when its pixels are first needed (its size comes from its header); any other image is
// decoded at once.
class SdlPngFile {
public:
    // Empty when the file is missing, cannot be read or is not an image; the reason goes to the log.
    static std::shared_ptr<const Engine::Texture> Read(const std::string& path);
};

} // namespace Platform::Sdl
