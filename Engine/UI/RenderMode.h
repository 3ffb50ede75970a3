#pragma once

namespace Engine {

// How a root canvas reaches the screen: straight over it (world units are screen pixels), or through a
// camera (which may be none, and then behaves as an overlay).
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

} // namespace Engine
