#pragma once

namespace Engine {

// Truncate drops the lines that do not fit the rectangle's height; Overflow draws them past it.
enum class VerticalWrapMode { Truncate, Overflow };

} // namespace Engine
