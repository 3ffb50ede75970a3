/*
 * Cuts a quad's corners, texture part and slice bands by the same screen limits, so what stays
 * visible does not shift or stretch. The quad is changed in place, and only when it is upright.
 */
#include "Engine/Render/QuadClip.h"

#include <algorithm>

namespace Engine {

bool QuadClip::ClipTo(Quad& quad, const Rect& clip)
{
    auto& c = quad.corners;
    const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // Touching edges count as outside, so a quad ending exactly where the clip begins is dropped.
    if (right <= clip.XMin() || left >= clip.XMax() || top <= clip.YMin() || bottom >= clip.YMax()) {
        return false;
    }
    if (!quad.IsUpright()) {
        return true;
    }
    const float newLeft = std::max(left, clip.XMin());
    const float newRight = std::min(right, clip.XMax());
    const float newBottom = std::max(bottom, clip.YMin());
    const float newTop = std::min(top, clip.YMax());
    const Rect uv = quad.uv;
    const float width = right - left;
    const float height = top - bottom;
    // With edges 0 and 100 cut to 25 and 100, a uv starting at 0 and 1 wide becomes 0.25 and 0.75
    // wide. IsUpright guarantees that neither divisor is zero.
    quad.uv = Rect(uv.x + uv.width * (newLeft - left) / width, uv.y + uv.height * (newBottom - bottom) / height,
                   uv.width * (newRight - newLeft) / width, uv.height * (newTop - newBottom) / height);
    if (quad.slice) {
        quad.slice->x.ClipTo(newLeft, newRight);
        quad.slice->y.ClipTo(newBottom, newTop);
    }
    c = {Vector2(newLeft, newBottom), Vector2(newLeft, newTop), Vector2(newRight, newTop), Vector2(newRight, newBottom)};
    return true;
}

} // namespace Engine
