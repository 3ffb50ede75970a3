#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Render/Texture.h"
#include "Engine/Base/Vector2.h"
#include "Support/GameManagerFixture.h"

#include <cstddef>
#include <memory>
#include <string>

namespace GameplayTest {

// The game-manager fixture on an off-screen SDL window of half the reference size, for tests that draw
// the play screen and read its pixels back.
class OffscreenPlayFixture : public GameManagerFixture {
public:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    // The picture's colour at a screen point (y up from the bottom; the picture's rows run down).
    static Engine::Color PixelAt(const Engine::Texture& picture, Engine::Vector2 screenPoint);

protected:
    void SetUp() override;
    void TearDown() override;

    // Draws the current frame off-screen and reads it back from its PNG, or none when no off-screen window
    // opens; KELVARO_KEEP_SCREENSHOTS keeps the file in the temporary folder.
    static std::shared_ptr<const Engine::Texture> Screenshot(const std::string& name);
    // Distinct colours, at a twentieth of a channel, on a grid of `step` pixels over picture rows
    // [top, bottom).
    static std::size_t ColourCount(const Engine::Texture& picture, int top, int bottom, int step);
};

} // namespace GameplayTest
