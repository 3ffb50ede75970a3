#pragma once

namespace Engine {

// The pass of the immediate-mode GUI being run: a press or release of the pointer, the layout pass, then
// the repaint pass that draws.
enum class GuiEventType { MouseDown, MouseUp, Layout, Repaint };

} // namespace Engine
