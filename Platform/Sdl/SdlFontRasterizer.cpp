#include "Platform/Sdl/SdlFontRasterizer.h"

#include "Engine/Base/Log.h"
#include "Platform/Sdl/SdlFontFace.h"

#include <SDL_ttf.h>

namespace Platform::Sdl {

std::unique_ptr<SdlFontRasterizer> SdlFontRasterizer::Start()
{
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Engine::Log::Error(std::string("[Font] SDL_ttf failed to start: ") + TTF_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlFontRasterizer>(new SdlFontRasterizer());
}

std::unique_ptr<Engine::FontFace> SdlFontRasterizer::Open(const std::string& file, int pixelSize, std::string& error)
{
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        error = TTF_GetError();
        return nullptr;
    }
    return std::make_unique<SdlFontFace>(font);
}

} // namespace Platform::Sdl
