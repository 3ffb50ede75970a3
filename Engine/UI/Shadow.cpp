/*
 * Appends a shifted, recoloured copy of each quad to the list behind the graphic, leaving the
 * source quads unchanged.
 */
#include "Engine/UI/Shadow.h"

#include <algorithm>

namespace Engine {

void Shadow::AddQuadsBehind(const std::vector<Quad>& graphic, const Affine2D& localToScreen, float groupAlpha, float graphicAlpha,
                            std::vector<Quad>& behind) const
{
    AddCopies(graphic, localToScreen, groupAlpha, graphicAlpha, effectDistance, behind);
}

void Shadow::AddCopies(const std::vector<Quad>& graphic, const Affine2D& localToScreen, float groupAlpha, float graphicAlpha,
                       Vector2 distance, std::vector<Quad>& behind) const
{
    // The corners are moved in screen space, so the local distance is converted first.
    const Vector2 shift = localToScreen.ApplyToVector(distance);
    // Effect alpha 0.5, group 0.5 and graphic 0.8 give 0.2.
    const float alpha = std::clamp(effectColor.a * groupAlpha * (useGraphicAlpha ? graphicAlpha : 1.0f), 0.0f, 1.0f);
    for (const Quad& quad : graphic) {
        Quad copy = quad;
        for (Vector2& corner : copy.corners) {
            corner += shift;
        }
        // The slice is moved separately, or it would stay behind the corners.
        if (copy.slice) {
            copy.slice->Translate(shift);
        }
        copy.color = effectColor.WithAlpha(alpha);
        behind.push_back(std::move(copy));
    }
}

} // namespace Engine
