#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

// Draws one frame: every root canvas's UI tree in draw order (effects behind their graphic), then the
// debug GUI on top.
class UiDrawer {
public:
    static void DrawFrame(Renderer& renderer);
    // The first enabled camera's background, or the engine's default.
    static Color ClearColor();
};

} // namespace Engine
