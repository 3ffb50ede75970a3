/*
 * Treats a rectangle as half-open ranges: it covers columns from x up to but not including
 * Right(), and rows from y up to but not including Bottom(). Rectangles that merely share an edge
 * therefore do not overlap.
 */
#pragma once

#include <algorithm>

namespace Engine {

// A rectangle of whole pixels on a render target: x and y its top-left corner, rows counting down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    // Widened before multiplying, so a product beyond the range of int is still exact.
    long long Area() const { return static_cast<long long>(width) * height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Overlaps(const PixelRect& other) const
    {
        return x < other.Right() && other.x < Right() && y < other.Bottom() && other.y < Bottom();
    }
    PixelRect Union(const PixelRect& other) const
    {
        const int left = std::min(x, other.x);
        const int top = std::min(y, other.y);
        return {left, top, std::max(Right(), other.Right()) - left, std::max(Bottom(), other.Bottom()) - top};
    }
    PixelRect Intersection(const PixelRect& other) const
    {
        const int left = std::max(x, other.x);
        const int top = std::max(y, other.y);
        // Held at zero so rectangles lying apart give an empty result, not a negative size.
        return {left, top, std::max(0, std::min(Right(), other.Right()) - left), std::max(0, std::min(Bottom(), other.Bottom()) - top)};
    }
    bool operator==(const PixelRect&) const = default;
};

} // namespace Engine
