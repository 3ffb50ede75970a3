#pragma once

namespace Engine {

// Where frames go: a window on the desktop, an off-screen surface (screenshots without a display), or
// nowhere (tests and plain headless runs).
enum class DisplayMode { Window, Offscreen, Null };

} // namespace Engine
