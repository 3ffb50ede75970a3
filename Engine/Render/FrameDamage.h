#pragma once

#include "Engine/Render/PixelRect.h"
#include "Engine/Render/Quad.h"

#include <vector>

namespace Engine {

// The parts of a render target that differ between two frames given as quad lists in draw order. A pixel
// whose covering quads are the same, in the same order, in both frames keeps its colour, so only the
// bounds of quads that appeared, vanished or changed their place in the order need drawing again.
class FrameDamage {
public:
    // Disjoint-enough rectangles inside the target (width x height, quads in screen points with y up) that
    // cover every changed pixel; one rectangle for the whole target when most of it changed.
    static std::vector<PixelRect> Between(const std::vector<Quad>& shown, const std::vector<Quad>& next, int width, int height);
    // The pixels a quad may touch, a pixel of margin for rounding, cut to the target.
    static PixelRect Bounds(const Quad& quad, int width, int height);

private:
    static std::vector<PixelRect> Merged(std::vector<PixelRect> rects, int width, int height);
};

} // namespace Engine
