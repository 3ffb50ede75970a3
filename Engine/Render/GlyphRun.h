#pragma once

#include <string>

namespace Engine {

// A piece of one line of text that a single font file draws at one pixel size.
struct GlyphRun {
    std::string text;
    std::string file;
    int pixelSize = 0;
    float width = 0.0f;
};

} // namespace Engine
