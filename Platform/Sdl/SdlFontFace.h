#pragma once

#include "Engine/Render/FontFace.h"

typedef struct _TTF_Font TTF_Font;

namespace Platform::Sdl {

// A face opened with SDL2_ttf; closes it when destroyed.
class SdlFontFace final : public Engine::FontFace {
public:
    explicit SdlFontFace(TTF_Font* font) : _font(font) {}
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
};

} // namespace Platform::Sdl
