#pragma once

namespace Engine {

// The widths, in sprite pixels, of a sprite's edges that a sliced image keeps at their size: the corners are
// drawn as they are, the edges between them stretch one way and the middle both ways.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    constexpr bool IsZero() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

} // namespace Engine
