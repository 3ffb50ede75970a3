#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Render/PixelRect.h"
#include "Engine/Render/SpanImage.h"
#include "Engine/Render/Texture.h"
#include "Engine/Base/Vector2.h"

#include <array>
#include <cstdint>
#include <vector>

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
    // A turned rectangle: corners in target pixels (rows counting down) in the order lower-left, upper-left,
    // upper-right, lower-right of the picture, each pixel whose centre lies inside taking the nearest texel of
    // the uv part (or plain white without a texture) times the colour. False, drawing nothing, when the
    // corners are not a parallelogram, which no placement map makes.
    bool DrawParallelogram(const std::array<Vector2, 4>& corners, const Texture* texture, const Rect& uv, std::uint32_t color);

private:
    std::uint32_t* RowAt(int y) const { return _pixels + static_cast<std::ptrdiff_t>(y) * _pitch; }

    std::uint32_t* _pixels;
    int _pitch;
    PixelRect _bounds;
    PixelRect _clip;
    // The texels of one row of a turned picture, sampled before they are blended four at a time.
    std::vector<std::uint32_t> _sampled;
};

} // namespace Engine
