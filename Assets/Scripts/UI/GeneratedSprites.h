#pragma once

#include "Engine/Render/Sprite.h"
#include "Engine/Vector2.h"

#include <memory>

namespace Kelvaro::UI {

// The board's art, drawn at run time: white masks that images tint with their own colour, so one sprite
// serves every colour. Each is made once and shared.
class GeneratedSprites {
public:
    // The screen backdrop: a dark vertical gradient, in colour.
    static std::shared_ptr<const Engine::Sprite> Backdrop();
    // A filled rounded rectangle with soft edges, drawn one pixel per canvas unit at the size it is shown.
    static std::shared_ptr<const Engine::Sprite> RoundedPanel(Engine::Vector2 size, float radius);
    // The outline of such a rectangle, `thickness` units wide.
    static std::shared_ptr<const Engine::Sprite> RoundedRing(Engine::Vector2 size, float radius, float thickness);
    // Opaque only outside a rounded rectangle: drawn in the colour behind a square block, it rounds its corners.
    static std::shared_ptr<const Engine::Sprite> CornerMask();
    // A block's glossy top band and bevelled upper edge.
    static std::shared_ptr<const Engine::Sprite> BlockGloss();
    // A block's darker lower band.
    static std::shared_ptr<const Engine::Sprite> BlockShade();
};

} // namespace Kelvaro::UI
