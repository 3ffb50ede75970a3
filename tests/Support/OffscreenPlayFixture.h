#pragma once

#include "Support/GameManagerFixture.h"
#include "Support/OffscreenPicture.h"

namespace GameplayTest {

// The game-manager fixture on an off-screen SDL window of half the reference size, for tests that draw
// the play screen and read its pixels back.
class OffscreenPlayFixture : public GameManagerFixture {
public:
    static constexpr int Width = TestSupport::OffscreenPicture::Width;
    static constexpr int Height = TestSupport::OffscreenPicture::Height;

    static Engine::Color PixelAt(const Engine::Texture& picture, Engine::Vector2 screenPoint)
    {
        return TestSupport::OffscreenPicture::PixelAt(picture, screenPoint);
    }

protected:
    void SetUp() override;
    void TearDown() override;

    static std::shared_ptr<const Engine::Texture> Screenshot(const std::string& name) { return TestSupport::OffscreenPicture::Take(name); }
    static std::size_t ColourCount(const Engine::Texture& picture, int top, int bottom, int step)
    {
        return TestSupport::OffscreenPicture::ColourCount(picture, top, bottom, step);
    }
};

} // namespace GameplayTest
