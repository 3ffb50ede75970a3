/*
 * Turns a font file and pixel size into a face, with file bytes shared through a map keyed by
 * path. Open gets the bytes from Contents, then has SDL_ttf parse them in memory.
 */
#include "Platform/Sdl/SdlFontRasterizer.h"

#include "Engine/Base/Log.h"
#include "Platform/Sdl/SdlFontFace.h"

#include <SDL_ttf.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Platform::Sdl {

std::unique_ptr<SdlFontRasterizer> SdlFontRasterizer::Start()
{
    // SDL_ttf counts its starts, so a library already running is not started again.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Engine::Log::Error(std::string("[Font] SDL_ttf failed to start: ") + TTF_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlFontRasterizer>(new SdlFontRasterizer());
}

SdlFontRasterizer::FileBytes SdlFontRasterizer::Contents(const std::string& file, std::string& error)
{
    std::lock_guard lock(_mutex);
    // The lookup inserts an empty entry, which a failed read erases, so a later call tries the
    // file again.
    FileBytes& bytes = _files[file];
    if (!bytes) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> read{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.is_open() || in.bad()) {
            error = "cannot read " + file + ": " + std::strerror(errno);
            _files.erase(file);
            return nullptr;
        }
        bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(read));
    }
    return bytes;
}

std::unique_ptr<Engine::FontFace> SdlFontRasterizer::Open(const std::string& file, int pixelSize, std::string& error)
{
    FileBytes bytes = Contents(file, error);
    if (!bytes) {
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes SDL_ttf close the source, even on failure. It reads glyphs from these bytes
    // while the font is open, hence their handover to the face.
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
    if (!font) {
        error = TTF_GetError();
        return nullptr;
    }
    return std::make_unique<SdlFontFace>(font, std::move(bytes));
}

} // namespace Platform::Sdl
