#pragma once

#include "Engine/Render/PixelRect.h"
#include "Engine/Render/SpanImage.h"

#include <cstdint>

namespace Engine {

// Draws into rows of packed alpha-red-green-blue words, with the usual "over" blend, inside a clip rectangle.
class PixelCompositor {
public:
    PixelCompositor(std::uint32_t* pixels, int pitchInPixels, int width, int height);

    void SetClip(const PixelRect& clip);
    // Every pixel of the area takes the colour, alpha included (a clear, not a blend).
    void Replace(const PixelRect& area, std::uint32_t color);
    // The colour over the area; an opaque colour simply replaces.
    void Fill(const PixelRect& area, std::uint32_t color);
    // The image at the area's top-left corner, its alpha times alpha (0..255).
    void Copy(const SpanImage& image, int x, int y, std::uint8_t alpha);

private:
    std::uint32_t* RowAt(int y) const { return _pixels + static_cast<std::ptrdiff_t>(y) * _pitch; }

    std::uint32_t* _pixels;
    int _pitch;
    PixelRect _bounds;
    PixelRect _clip;
};

} // namespace Engine
