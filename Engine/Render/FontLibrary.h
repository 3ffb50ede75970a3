#pragma once

#include "Engine/Render/Font.h"
#include "Engine/Render/FontRasterizer.h"
#include "Engine/Render/GlyphRun.h"
#include "Engine/Render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Opens font files through the platform's rasteriser, splits text among the faces of a font's fallback
// chain, measures it and renders glyph runs as white textures (tinted when drawn). Faces, widths and run
// textures are cached. Without a rasteriser text measures zero wide and draws nothing. Main thread only.
class FontLibrary {
public:
    static constexpr int MinPixelSize = 1;
    static constexpr int MaxPixelSize = 512;

    // Runs in reading order; each character goes to the first face that has it, else to the first face.
    static std::vector<GlyphRun> Shape(const Font& font, bool bold, int pixelSize, std::string_view utf8);
    static float MeasureWidth(const Font& font, bool bold, int pixelSize, std::string_view utf8);
    // Distance between two baselines of the font's main face.
    static float LineHeight(const Font& font, bool bold, int pixelSize);
    // Height above the baseline of the font's main face, and of the face that draws a run.
    static float Ascent(const Font& font, bool bold, int pixelSize);
    static float Ascent(const GlyphRun& run);
    // Empty for a run with no visible pixels (blank text) or a face that cannot be opened.
    static std::shared_ptr<const Texture> RenderRun(const GlyphRun& run);
    // Whether some face of the font draws this code point.
    static bool Covers(const Font& font, bool bold, char32_t codePoint);
    static void ClearCaches();
    // Replaces the rasteriser; every cached face, width and run goes with the old one.
    static void SetRasterizer(std::unique_ptr<FontRasterizer> rasterizer);
};

} // namespace Engine
