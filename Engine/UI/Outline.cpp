/*
 * Builds an outline from four AddCopies calls, one per sign combination of effectDistance: (1, 2)
 * gives (1, 2), (1, -2), (-1, 2) and (-1, -2).
 */
#include "Engine/UI/Outline.h"

namespace Engine {

void Outline::AddQuadsBehind(const std::vector<Quad>& graphic, const Affine2D& localToScreen, float groupAlpha, float graphicAlpha,
                             std::vector<Quad>& behind) const
{
    const Vector2 d = effectDistance;
    for (Vector2 distance : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)}) {
        AddCopies(graphic, localToScreen, groupAlpha, graphicAlpha, distance, behind);
    }
}

} // namespace Engine
