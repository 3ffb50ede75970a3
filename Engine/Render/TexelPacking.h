#pragma once

#include <cstdint>

namespace Engine {

// In place, words that hold the RGBA bytes of texels as a texture stores them become packed alpha-red-green-blue
// words, each channel times the colour's / 255 rounded down (a white opaque colour keeps the texel as it is).
void PackTintedTexels(std::uint32_t* texels, int count, std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);

} // namespace Engine
