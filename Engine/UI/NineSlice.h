#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Render/Sprite.h"

#include <array>

namespace Engine {

// Cuts a rectangle and a bordered sprite into the nine pieces of a sliced image: the corners at the border's
// size (one sprite pixel to a unit), the edges stretched along their side and the middle both ways. Where the
// rectangle is narrower or lower than the two borders together, both shrink in proportion to fit.
class NineSlice {
public:
    struct Piece {
        Rect local;
        Rect uv;
        bool IsEmpty() const { return local.width <= 0.0f || local.height <= 0.0f; }
    };
    // The four stops along one axis: the edges of the rectangle and the two borders in between, in local
    // units and as texture fractions.
    struct Axis {
        std::array<float, 4> local;
        std::array<float, 4> uv;
    };
    // Across (x), then up (y).
    static std::array<Axis, 2> Axes(const Rect& drawn, const Sprite& sprite);
    // Row by row from the bottom, left to right; pieces of no size (a border of 0) come out empty.
    static std::array<Piece, 9> Cut(const Rect& drawn, const Sprite& sprite);
};

} // namespace Engine
