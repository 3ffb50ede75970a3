#pragma once

namespace Engine {

// How an image lays its sprite over its rectangle: stretched whole, or in nine pieces by the sprite's border.
enum class ImageType { Simple, Sliced };

} // namespace Engine
