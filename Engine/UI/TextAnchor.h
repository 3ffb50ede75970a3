#pragma once

namespace Engine {

// Where content sits inside a rectangle: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Fraction of the free space that goes before the content: 0 left/top, 0.5 centre, 1 right/bottom.
constexpr float HorizontalFraction(TextAnchor anchor) { return static_cast<int>(anchor) % 3 * 0.5f; }
constexpr float VerticalFractionFromTop(TextAnchor anchor) { return static_cast<int>(anchor) / 3 * 0.5f; }

} // namespace Engine
