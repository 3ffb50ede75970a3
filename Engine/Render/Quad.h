#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Rect.h"
#include "Engine/Render/Texture.h"
#include "Engine/Base/Vector2.h"

#include <array>
#include <memory>

namespace Engine {

// One textured or plain rectangle to draw. Corners are screen points (pixels, y up from the bottom) in the
// order lower-left, upper-left, upper-right, lower-right; uv is the part of the texture (fractions, y up).
struct Quad {
    std::array<Vector2, 4> corners{};
    Color color = Color::White();
    std::shared_ptr<const Texture> texture;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Engine
