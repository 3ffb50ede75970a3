#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Rect.h"
#include "Engine/Render/QuadSlice.h"
#include "Engine/Render/Texture.h"
#include "Engine/Base/Vector2.h"

#include <array>
#include <memory>
#include <optional>

namespace Engine {

// One textured or plain rectangle to draw. Corners are screen points (pixels, y up from the bottom) in the
// order lower-left, upper-left, upper-right, lower-right; uv is the part of the texture (fractions, y up).
struct Quad {
    std::array<Vector2, 4> corners{};
    Color color = Color::White();
    std::shared_ptr<const Texture> texture;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // A sliced picture in one quad (upright only): its bands replace uv.
    std::optional<QuadSlice> slice;

    // Edges along the screen axes, corners in their order (not mirrored).
    bool IsUpright() const
    {
        const auto& c = corners;
        return c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y && c[2].x > c[0].x && c[1].y > c[0].y;
    }
};

} // namespace Engine
