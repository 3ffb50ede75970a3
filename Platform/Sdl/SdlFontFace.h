#pragma once

#include "Engine/Render/FontFace.h"

#include <cstdint>
#include <memory>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Platform::Sdl {

// A face opened with SDL2_ttf from a font file's bytes in memory, which it keeps while open; closes it when
// destroyed.
class SdlFontFace final : public Engine::FontFace {
public:
    SdlFontFace(TTF_Font* font, std::shared_ptr<const std::vector<std::uint8_t>> file) : _font(font), _file(std::move(file)) {}
    ~SdlFontFace() override;
    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    bool Provides(char32_t codePoint) const override;
    int TextWidth(const std::string& utf8) const override;
    int LineSkip() const override;
    int Ascent() const override;
    std::shared_ptr<const Engine::Texture> RenderWhite(const std::string& utf8) const override;

private:
    TTF_Font* _font;
    std::shared_ptr<const std::vector<std::uint8_t>> _file;
};

} // namespace Platform::Sdl
