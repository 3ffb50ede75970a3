#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Affine2D.h"

#include <span>

namespace Engine {

class BaseMeshEffect;
class Canvas;
class Graphic;

// One graphic as the UI trees draw it: its map to screen pixels and what the canvas groups above say.
struct GraphicVisit {
    const Graphic& graphic;
    const Canvas& rootCanvas;
    Affine2D localToScreen;
    float groupAlpha = 1.0f;
    bool blocksRaycasts = true;
    // Screen rectangle that RectMask2D parents clip to, when there is one.
    bool clipped = false;
    Rect clip;
    // The mesh effects on the graphic's object, in component order.
    std::span<const Ref<BaseMeshEffect>> effects;
};

} // namespace Engine
