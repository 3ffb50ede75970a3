#pragma once

#include "Engine/Render/FontFace.h"

#include <memory>
#include <string>

namespace Engine {

// Opens font files into faces: the platform layer's half of the text drawing.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;

    // None, with the reason in error, when the file cannot be opened at that size.
    virtual std::unique_ptr<FontFace> Open(const std::string& file, int pixelSize, std::string& error) = 0;
};

} // namespace Engine
