/*
 * Plays the opening of a game under each theme and checks that the board and the reels draw that
 * theme's sprites. For each theme the fixture equips it, loads the play scene anew, spins and
 * places the first piece. The test then compares one pixel of a screenshot with the colour worked
 * out from the sprite, and looks up the sprites on the two reels left. The theme manager outlives
 * the scene loads, while the game manager and its views are fetched again in each round.
 */
#include "Support/OffscreenPlayFixture.h"

#include "Core/Grid.h"
#include "Effects/Progression/ThemeManager.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Image.h"
#include "Gameplay/CellView.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GridController.h"
#include "Gameplay/ReelRackController.h"
#include "Gameplay/ReelView.h"
#include "Scenes/Play/PlayScene.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace GameplayTest {
namespace {

using namespace Kelvaro;
using Engine::Color;
using Engine::Ref;
using Effects::ThemeManager;

// Allowed difference for each colour channel on the scale from 0 to 1, about 13 steps of 255.
constexpr float Tolerance = 0.05f;

// The colour at the centre of a sprite, painted with its alpha over `under`.
Color SpriteCentreOver(const Engine::Sprite& sprite, const Color& under)
{
    const Engine::Texture& texture = *sprite.GetTexture();
    const Color centre = texture.PixelAt(texture.Width() / 2, texture.Height() / 2);
    // Alpha 1 gives the sprite's own colour, alpha 0 leaves the ground as it is, and 0.5 gives the
    // midpoint of the two.
    return Color::Lerp(under, centre, centre.a);
}

class ThemedPlaySceneScreenshotTest : public OffscreenPlayFixture {
protected:
    // Owns and equips the shipped theme, then deals a spin in a fresh play scene and places the first piece
    // in the upper-left corner; returns the placed piece's shape id.
    std::string PlayWith(const Ref<ThemeManager>& themes, const std::string& themeId)
    {
        std::int32_t gems = 0;
        std::int32_t coins = 0;
        // The outcome is not looked at here; the caller's check that the theme is equipped catches
        // a purchase or a switch that failed.
        themes->TryBuy(themeId, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), gems, coins);
        themes->SetTheme(themeId);
        // Loaded after the theme is set, so that the new scene is drawn with it from the start.
        Engine::SceneManager::LoadSceneNow(Scenes::PlayScene::Name);
        Frames(2);
        Ref<Gameplay::GameManager> gm = Gameplay::GameManager::Instance();
        gm->DoSpin();
        Seconds(3.0f);
        // Read while the piece is still on its reel, before the tap and the placement below use
        // it.
        const std::string shapeId = gm->State()->Pieces[0]->ShapeId;
        gm->OnReelTap(0);
        gm->TryPlaceAt(0, 0);
        Seconds(0.5f);
        return shapeId;
    }
};

TEST_F(ThemedPlaySceneScreenshotTest, TheBoardAndTheReelsDrawEachShippedThemesBlocks)
{
    const Ref<ThemeManager> themes = Engine::GameObject::Create("ThemeManager_Auto")->AddComponent<ThemeManager>();
    // Each round loads a scene, which would otherwise destroy the manager that this loop keeps
    // using.
    Engine::Object::DontDestroyOnLoad(themes->GetGameObject());
    // Without a lower bound, an empty list would let the loop pass with nothing checked.
    ASSERT_GE(themes->AllThemes().size(), 4u);
    for (const ThemeManager::ThemePtr& theme : themes->AllThemes()) {
        SCOPED_TRACE(theme->Id);
        ASSERT_EQ(theme->Blocks.size(), 8u);
        const std::string shapeId = PlayWith(themes, theme->Id);
        ASSERT_TRUE(themes->IsEquipped(theme->Id));
        const ThemeManager::SpritePtr sprite = themes->GetSpriteForShape(shapeId);
        ASSERT_TRUE(sprite);

        auto picture = Screenshot("themed-" + theme->Id);
        ASSERT_TRUE(picture);
        Ref<Gameplay::GameManager> gm = Gameplay::GameManager::Instance();
        // The piece was placed at 0, 0, so the shape's own cell coordinates are also its board
        // coordinates.
        const Core::Int2 square = gm->Data()->GetShape(shapeId)->Cells.front();
        Ref<Gameplay::CellView> cell = gm->views.gridController->GetCellAt(square.x, square.y);
        const Engine::Vector2 centre = cell->GetTransform()->Position().XY();
        // Left of the first column lies the board's frame, which shows through a see-through block.
        const Engine::Vector2 rowStart =
            gm->views.gridController->GetCellAt(0, square.y)->GetTransform()->Position().XY();
        // Sampled in the same row as the cell, left of column 0 by 6 percent of the picture's
        // width: 60 pixels if the picture were 1000 wide.
        const Engine::Vector2 frame = rowStart - Engine::Vector2{Width * 0.06f, 0.0f};
        const Color expected = SpriteCentreOver(*sprite, PixelAt(*picture, frame));
        const Color actual = PixelAt(*picture, centre);
        EXPECT_NEAR(actual.r, expected.r, Tolerance);
        EXPECT_NEAR(actual.g, expected.g, Tolerance);
        EXPECT_NEAR(actual.b, expected.b, Tolerance);

        // Each reel face shows its shape with the same sprite the board gives its cells.
        for (int reel = 1; reel < 3; ++reel) {
            // Reel 0 is left out because its piece has gone to the board.
            Ref<Gameplay::ReelView> view = gm->views.reelRackController->reels[static_cast<std::size_t>(reel)];
            const Core::PiecePtr& piece = gm->State()->Pieces[static_cast<std::size_t>(reel)];
            ASSERT_TRUE(piece);
            const Core::Int2 first = gm->Data()->GetShape(piece->ShapeId)->Cells.front();
            // Squares are named after their cells, so the first cell's name finds one that must
            // exist; it stands for the whole shape.
            Ref<Engine::Transform> block =
                view->shapeContainer->Find("SC_" + std::to_string(first.x) + "_" + std::to_string(first.y));
            ASSERT_TRUE(block);
            EXPECT_EQ(block->GetGameObject()->GetComponent<Engine::Image>()->sprite, themes->GetSpriteForShape(piece->ShapeId));
        }
    }
}

} // namespace
} // namespace GameplayTest
