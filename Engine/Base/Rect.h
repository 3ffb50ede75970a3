/*
 * Stores one corner and a size and works out the far edges and centre on each call, so changing x
 * or y moves the whole rectangle.
 */
#pragma once

#include "Engine/Base/Vector2.h"

namespace Engine {

// An axis-aligned rectangle: x and y its lower-left corner, y growing upward.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open: with x 0 and width 10, 0 is inside and 10 is not, so neighbours sharing an edge
    // never both claim a point. A zero or negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Compares the four floats exactly, with no tolerance for rounding.
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine
