#include "Support/OffscreenPlayFixture.h"

#include "Core/Grid.h"
#include "Engine/Render/Texture.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/UI/Canvas.h"
#include "Gameplay/CellView.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GridController.h"
#include "Gameplay/ReelRackController.h"
#include "Gameplay/ReelView.h"
#include "Scenes/Play/PlayScene.h"

#include <gtest/gtest.h>

namespace GameplayTest {
namespace {

using namespace Kelvaro;
using Engine::Color;
using Engine::Ref;

constexpr float Tolerance = 0.04f;

void ExpectPixel(const Engine::Texture& picture, Engine::Vector2 screenPoint, Color expected, const char* what)
{
    SCOPED_TRACE(what);
    const Color actual = OffscreenPlayFixture::PixelAt(picture, screenPoint);
    EXPECT_NEAR(actual.r, expected.r, Tolerance);
    EXPECT_NEAR(actual.g, expected.g, Tolerance);
    EXPECT_NEAR(actual.b, expected.b, Tolerance);
}

class PlaySceneScreenshotTest : public OffscreenPlayFixture {};

TEST_F(PlaySceneScreenshotTest, PlaySceneAfterASeededSpinDrawsTheBoardAndThreeReelFaces)
{
    Engine::SceneManager::LoadSceneNow(Scenes::PlayScene::Name);
    Frames(2);
    Ref<Gameplay::GameManager> gm = Gameplay::GameManager::Instance();
    ASSERT_TRUE(gm);
    gm->DoSpin();
    Seconds(3.0f);
    ASSERT_FALSE(gm->Busy());
    ASSERT_NE(gm->State()->Pieces[0], nullptr);
    // The first reel's piece goes to the upper-left corner, so the board shows blocks as well.
    const Core::ShapePtr placed = gm->Data()->GetShape(gm->State()->Pieces[0]->ShapeId);
    gm->OnReelTap(0);
    gm->TryPlaceAt(0, 0);
    ASSERT_EQ(gm->State()->Pieces[0], nullptr);
    Seconds(0.5f);

    auto picture = Screenshot("play-screenshot");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Width(), Width);

    // Every square of the board shows its block or the empty colour at its centre.
    const Core::BoardGrid& board = *gm->Grid();
    const Core::Int2 placedSquare = placed->Cells.front();
    ASSERT_TRUE(board.Get(placedSquare.x, placedSquare.y));
    for (const Core::Int2 square : {placedSquare, Core::Int2{7, 7}}) {
        Ref<Gameplay::CellView> cell = gm->views.gridController->GetCellAt(square.x, square.y);
        const std::optional<Core::Cell> content = board.Get(square.x, square.y);
        ExpectPixel(*picture, cell->GetTransform()->Position().XY(),
                    content ? content->Color : Gameplay::CellView::EmptyColor, "board square");
    }
    // Each reel shows the body of its dealt shape's first block; the placed one keeps its face.
    for (int reel = 0; reel < 3; ++reel) {
        Ref<Gameplay::ReelView> view = gm->views.reelRackController->reels[static_cast<std::size_t>(reel)];
        const Core::PiecePtr& piece = gm->State()->Pieces[static_cast<std::size_t>(reel)];
        const Core::ShapePtr shape = piece ? gm->Data()->GetShape(piece->ShapeId) : placed;
        const Core::Int2 first = shape->Cells.front();
        Ref<Engine::Transform> block =
            view->shapeContainer->Find("SC_" + std::to_string(first.x) + "_" + std::to_string(first.y));
        ASSERT_TRUE(block);
        // The placed reel is dimmed by its overlay.
        if (piece) {
            ExpectPixel(*picture, block->Position().XY(), shape->CellColor, "reel face");
        }
    }
    // Not a blank frame: the backdrop, frame, cells, reels and button give many colours.
    EXPECT_GT(ColourCount(*picture, 0, Height, 8), 20u);
}

} // namespace
} // namespace GameplayTest
