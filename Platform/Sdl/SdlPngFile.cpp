#include "Platform/Sdl/SdlPngFile.h"

#include "Engine/Base/Log.h"
#include "Platform/Sdl/SdlSurfaces.h"

#include <SDL_image.h>

namespace Platform::Sdl {

std::shared_ptr<const Engine::Texture> SdlPngFile::Read(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Engine::Log::Error("[Texture] cannot load " + path + ": " + IMG_GetError());
        return nullptr;
    }
    return SdlSurfaces::TakeAsTexture(loaded);
}

} // namespace Platform::Sdl
