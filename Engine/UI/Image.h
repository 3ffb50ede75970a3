#pragma once

#include "Engine/Render/Sprite.h"
#include "Engine/UI/Graphic.h"

#include <memory>

namespace Engine {

// A sprite, or a plain rectangle when it has none, tinted by its colour.
class Image : public Graphic {
public:
    // Set in the scene.
    std::shared_ptr<const Sprite> sprite;
    // Shrinks the drawn picture to the sprite's aspect inside the rectangle, placed by the pivot.
    bool preserveAspect = false;

    void BuildQuads(const Affine2D& localToScreen, float groupAlpha, std::vector<Quad>& out) const override;
    // The rectangle the picture fills, in local units.
    Rect DrawnRect() const;
};

} // namespace Engine
