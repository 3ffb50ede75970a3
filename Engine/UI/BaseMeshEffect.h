#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Render/Affine2D.h"
#include "Engine/Render/Quad.h"

#include <vector>

namespace Engine {

// Changes what the graphic on the same object draws. Several effects on one graphic each see the graphic's
// own quads; an effect added later draws further back.
class BaseMeshEffect : public Component {
public:
    // graphic holds the graphic's own quads; the effect appends the quads it draws behind them.
    virtual void AddQuadsBehind(const std::vector<Quad>& graphic, const Affine2D& localToScreen, float groupAlpha,
                                float graphicAlpha, std::vector<Quad>& behind) const = 0;
};

} // namespace Engine
