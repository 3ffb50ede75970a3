/*
 * Answers the engine's questions about one font by passing them to SDL_ttf: which characters it
 * has, how large text gets, and how it looks in white.
 */
#include "Platform/Sdl/SdlFontFace.h"

#include "Platform/Sdl/SdlSurfaces.h"

#include <SDL_ttf.h>

namespace Platform::Sdl {

// Runs before the members are destroyed, so the file's bytes outlive the font that reads from
// them.
SdlFontFace::~SdlFontFace()
{
    TTF_CloseFont(_font);
}

bool SdlFontFace::Provides(char32_t codePoint) const
{
    return TTF_GlyphIsProvided32(_font, static_cast<Uint32>(codePoint)) != 0;
}

int SdlFontFace::TextWidth(const std::string& utf8) const
{
    // Stays 0 if SDL_ttf can't measure the text.
    int width = 0;
    TTF_SizeUTF8(_font, utf8.c_str(), &width, nullptr);
    return width;
}

int SdlFontFace::LineSkip() const
{
    return TTF_FontLineSkip(_font);
}

int SdlFontFace::Ascent() const
{
    return TTF_FontAscent(_font);
}

std::shared_ptr<const Engine::Texture> SdlFontFace::RenderWhite(const std::string& utf8) const
{
    SDL_Surface* surface = TTF_RenderUTF8_Blended(_font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    return surface ? SdlSurfaces::TakeAsTexture(surface) : nullptr;
}

} // namespace Platform::Sdl
