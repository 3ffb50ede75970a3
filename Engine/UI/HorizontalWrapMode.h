#pragma once

namespace Engine {

// Wrap breaks lines at the rectangle's width; Overflow lets them run past it.
enum class HorizontalWrapMode { Wrap, Overflow };

} // namespace Engine
