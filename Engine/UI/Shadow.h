#pragma once

#include "Engine/Base/Color.h"
#include "Engine/UI/BaseMeshEffect.h"
#include "Engine/Base/Vector2.h"

namespace Engine {

// Draws the graphic again in the effect colour, shifted by the effect distance (local units).
class Shadow : public BaseMeshEffect {
public:
    // Set in the scene.
    Color effectColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
    Vector2 effectDistance{1.0f, -1.0f};
    // When set, the copy's alpha is also multiplied by the graphic's own alpha.
    bool useGraphicAlpha = true;

    void AddQuadsBehind(const std::vector<Quad>& graphic, const Affine2D& localToScreen, float groupAlpha, float graphicAlpha,
                        std::vector<Quad>& behind) const override;

protected:
    void AddCopies(const std::vector<Quad>& graphic, const Affine2D& localToScreen, float groupAlpha, float graphicAlpha,
                   Vector2 distance, std::vector<Quad>& behind) const;
};

} // namespace Engine
