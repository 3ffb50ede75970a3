#pragma once

#include "Engine/Render/FontRasterizer.h"

#include <memory>

namespace Platform::Sdl {

// Opens fonts with SDL2_ttf: the engine's font rasteriser.
class SdlFontRasterizer final : public Engine::FontRasterizer {
public:
    // None, with an error logged, when SDL2_ttf does not start.
    static std::unique_ptr<SdlFontRasterizer> Start();

    std::unique_ptr<Engine::FontFace> Open(const std::string& file, int pixelSize, std::string& error) override;

private:
    SdlFontRasterizer() = default;
};

} // namespace Platform::Sdl
