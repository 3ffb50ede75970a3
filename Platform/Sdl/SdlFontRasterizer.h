#pragma once

#include "Engine/Render/FontRasterizer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform::Sdl {

// Opens fonts with SDL2_ttf: the engine's font rasteriser. Each font file is read into memory once and every
// size opened from there, so the rasteriser does not read a file in small pieces for each face.
class SdlFontRasterizer final : public Engine::FontRasterizer {
public:
    // None, with an error logged, when SDL2_ttf does not start.
    static std::unique_ptr<SdlFontRasterizer> Start();

    std::unique_ptr<Engine::FontFace> Open(const std::string& file, int pixelSize, std::string& error) override;

private:
    using FileBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    SdlFontRasterizer() = default;
    // The file's contents, read on first use; none, with the reason given, when it cannot be read.
    FileBytes Contents(const std::string& file, std::string& error);

    std::mutex _mutex;
    std::map<std::string, FileBytes> _files;
};

} // namespace Platform::Sdl
