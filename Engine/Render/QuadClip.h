#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Render/Quad.h"

namespace Engine {

// Cuts quads to a screen rectangle (pixels, y up).
class QuadClip {
public:
    // An upright quad is cut to the rectangle, its texture part with it; a turned one is kept whole unless it
    // lies entirely outside; a sliced one has each band cut as its own quad would be. False when nothing is
    // left to draw.
    static bool ClipTo(Quad& quad, const Rect& clip);
};

} // namespace Engine
