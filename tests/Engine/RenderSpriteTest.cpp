/*
 * Checks the two ways to make a sprite: from a PNG found through the resource root, and from a
 * list of colours given in code. The PNG path writes a tiny picture to a temporary folder, points
 * the shared root at it and loads by a path without extension. Both then read single pixels back
 * through the sprite's texture, where row 0 is the top one.
 */
#include "Support/EngineTestFixture.h"

#include "Engine/Render/Sprite.h"
#include "Engine/Storage/Resources.h"
#include "Support/TempDirectory.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {

class RenderSpriteTest : public EngineTest::EngineTestFixture {};

// Writes a 2 x 1 PNG: red on the left, half-transparent blue on the right.
void WritePicture(const std::filesystem::path& file)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    const Uint8 bytes[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, and with a single row the
    // surface's pitch plays no part, so 8 bytes can be copied straight in.
    std::copy(std::begin(bytes), std::end(bytes), pixels);
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
    SDL_FreeSurface(surface);
}

TEST_F(RenderSpriteTest, PngUnderTheResourcesFolderLoadsAsASprite)
{
    const EngineTest::TempDirectory resources;
    const std::filesystem::path& root = resources.Path();
    std::filesystem::create_directories(root / "UI");
    WritePicture(root / "UI" / "Pic.png");
    const auto previous = Resources::Root();
    Resources::SetRoot(root);

    auto sprite = Resources::Load<Sprite>("UI/Pic");
    // The root is static state, so it goes back before the first ASSERT, which could leave the
    // test early.
    Resources::SetRoot(previous);

    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->PixelRect(), Rect(0, 0, 2, 1));
    EXPECT_EQ(sprite->Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->GetTexture()->PixelAt(0, 0), Color(1, 0, 0, 1));
    // The stored byte 128 comes back as 128 / 255, about 0.502 and not 0.5.
    EXPECT_NEAR(sprite->GetTexture()->PixelAt(1, 0).a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(sprite->GetTexture()->IsOpaque());
}

TEST_F(RenderSpriteTest, PixelsFromCodeCountRowsFromTheBottom)
{
    // Blue is given first and so becomes the bottom row, which PixelAt counts as y = 1.
    auto sprite = Sprite::FromPixels(1, 2, {Color(0, 0, 1), Color(1, 1, 0)}, "Column");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture()->PixelAt(0, 0), Color(1, 1, 0)) << "the top row is the last one given";
    EXPECT_EQ(sprite->GetTexture()->PixelAt(0, 1), Color(0, 0, 1));
    // A 2 x 2 picture needs four colours and gets one, so no sprite is made.
    EXPECT_FALSE(Sprite::FromPixels(2, 2, {Color::White()}, "Short")) << "too few colours";
    EXPECT_FALSE(Sprite::LoadPng("/nonexistent/picture.png"));
}

} // namespace
