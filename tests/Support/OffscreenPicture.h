#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Render/Texture.h"

#include <cstddef>
#include <memory>
#include <string>

namespace TestSupport {

// Pictures of the screen drawn by an off-screen SDL window of half the reference size, for tests that
// read the drawn pixels back.
class OffscreenPicture {
public:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    // Makes SDL open its windows off-screen and the screen that size; Restore gives the reference size back.
    static void Prepare();
    static void Restore();
    // Draws the current frame off-screen and reads it back from its PNG, or none when no off-screen window
    // opens; KELVARO_KEEP_SCREENSHOTS keeps the file in the temporary folder.
    static std::shared_ptr<const Engine::Texture> Take(const std::string& name);
    // The picture's colour at a screen point (y up from the bottom; the picture's rows run down).
    static Engine::Color PixelAt(const Engine::Texture& picture, Engine::Vector2 screenPoint);
    // Distinct colours, at a twentieth of a channel, on a grid of `step` pixels over picture rows
    // [top, bottom).
    static std::size_t ColourCount(const Engine::Texture& picture, int top, int bottom, int step);
    // Each colour channel within the tolerance of the expected one (alpha is not compared).
    static bool Near(Engine::Color actual, Engine::Color expected, float tolerance);
};

} // namespace TestSupport
