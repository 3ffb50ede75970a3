#pragma once

#include "Engine/Render/Sprite.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/ImageType.h"

#include <memory>

namespace Engine {

// A sprite, or a plain rectangle when it has none, tinted by its colour.
class Image : public Graphic {
public:
    // Set in the scene.
    std::shared_ptr<const Sprite> sprite;
    // Sliced draws a bordered sprite in nine pieces (corners at their size); a sprite without a border is
    // stretched whole either way.
    ImageType type = ImageType::Simple;
    // Shrinks the drawn picture to the sprite's aspect inside the rectangle, placed by the pivot; a sliced
    // image always fills its rectangle.
    bool preserveAspect = false;

    void BuildQuads(const Affine2D& localToScreen, float groupAlpha, std::vector<Quad>& out) const override;
    // The rectangle the picture fills, in local units.
    Rect DrawnRect() const;

private:
    bool IsSliced() const { return type == ImageType::Sliced && sprite && !sprite->Border().IsZero(); }
    // Upright on screen, one quad carrying its slice; turned, the nine pieces apart.
    void BuildSlicedQuads(const Affine2D& localToScreen, Color color, std::vector<Quad>& out) const;
    void BuildSlicedPieces(const Affine2D& localToScreen, Color color, std::vector<Quad>& out) const;
};

} // namespace Engine
