#pragma once

#include "Engine/Render/Sprite.h"
#include "Engine/Base/Vector2.h"

#include <memory>

namespace Kelvaro::UI {

// The board's art, drawn at run time: white masks that images tint with their own colour, so one sprite
// serves every colour. Each is made once and shared.
class GeneratedSprites {
public:
    // A filled rounded rectangle with soft corners, for a sliced image of this size: one small picture per
    // radius serves panels of every size, drawn as a picture of the panel's own size would be, one pixel per
    // canvas unit. A radius beyond half the smaller side is held there.
    static std::shared_ptr<const Engine::Sprite> RoundedPanel(Engine::Vector2 size, float radius);
    // The outline of such a rectangle, `thickness` units wide, one picture per radius and thickness.
    static std::shared_ptr<const Engine::Sprite> RoundedRing(Engine::Vector2 size, float radius, float thickness);
    // A rounded rectangle of this many pixels, filled (thickness 0) or outlined, one pixel per canvas unit.
    static std::shared_ptr<const Engine::Texture> RoundedPicture(int width, int height, float radius, float thickness);
    // The rim of a block square of that side, rounded as RoundedCorner rounds it, drawn whole at that size: a
    // picture of its own is one quad for each of the many blocks, where a sliced one would be nine.
    static std::shared_ptr<const Engine::Sprite> BlockRim(float side, float thickness);
    // One corner of a square (0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right), opaque only outside
    // the rounding: drawn in the colour behind a square block, it rounds that corner. It covers CornerShare of
    // the square's side.
    static std::shared_ptr<const Engine::Sprite> RoundedCorner(int corner);
    // A block's glossy top band and bevelled upper edge, covering the block from GlossFrom of its height up.
    static std::shared_ptr<const Engine::Sprite> BlockGloss();
    // A block's darker lower band, covering the block up to ShadeTo of its height.
    static std::shared_ptr<const Engine::Sprite> BlockShade();

    static constexpr float CornerShare = 0.2f;
    static constexpr float GlossFrom = 0.35f;
    static constexpr float ShadeTo = 0.3f;
};

} // namespace Kelvaro::UI
