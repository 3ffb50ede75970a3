#include "PlayBoardLayoutFixture.h"

#include "Engine/Events/PointerDriver.h"
#include "Engine/Loop/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace GameplayTest {
namespace {

using namespace Kelvaro;
using Engine::PointerDriver;
using Engine::Vector2;
using Gameplay::ReelView;

constexpr int Touch = 1;

class ReelViewDragTest : public PlayBoardLayoutFixture {
protected:
    void SetUp() override
    {
        PlayBoardLayoutFixture::SetUp();
        BuildScreen();
        Deal(0, "bar3");
    }

    // Where the finger must be for the lifted point to land on the square (well above the bottom edge).
    Vector2 FingerBelowCell(int x, int y) const
    {
        return ScreenPointOfCell(x, y) - Vector2{0.0f, ReelView::DragLiftMaxPx};
    }

    // A point right of the board, so no lifted point there finds a square.
    static Vector2 OffBoardRight(float y) { return {1075.0f, y}; }

    bool BarPlacedAt(int x, int y) const { return IsPlaced(x, y) && IsPlaced(x + 1, y) && IsPlaced(x + 2, y); }

    std::vector<Kelvaro::Core::Int2> SquaresOf(const std::string& shape, Kelvaro::Core::Int2 origin) const
    {
        std::vector<Kelvaro::Core::Int2> squares;
        for (const Kelvaro::Core::Int2& offset : gm->Data()->GetShape(shape)->Cells) {
            squares.push_back({origin.x + offset.x, origin.y + offset.y});
        }
        return squares;
    }

    int PlacedCount() const
    {
        int placed = 0;
        for (int x = 0; x < gm->Grid()->Size; ++x) {
            for (int y = 0; y < gm->Grid()->Size; ++y) {
                placed += IsPlaced(x, y) ? 1 : 0;
            }
        }
        return placed;
    }

    void ResetBoard()
    {
        gm->Grid()->Clear();
        gm->RenderAll();
    }
};

TEST_F(ReelViewDragTest, TapOnAReelThenOnACellPlacesThePieceWithTheCellAsItsOrigin)
{
    PointerDriver finger(Touch);
    finger.Tap(ScreenPointOfReel(0));
    EXPECT_EQ(gm->State()->SelectedIdx, 0);
    EXPECT_EQ(Reel(0)->CurrentState(), ReelView::State::Selected);

    finger.Tap(ScreenPointOfCell(2, 3));

    EXPECT_TRUE(BarPlacedAt(2, 3));
    EXPECT_EQ(gm->State()->Pieces[0], nullptr);
    EXPECT_EQ(Reel(0)->CurrentState(), ReelView::State::Placed);
}

// A mouse stays over the square it tapped: the placement itself takes every preview away, the line
// about to clear included.
TEST_F(ReelViewDragTest, ATapPlacementWithTheMouseLeavesNoPreviewTint)
{
    for (int x = 0; x < 5; ++x) {
        FillSquare(x, 3);
    }
    Deal(0, "bar3");
    Engine::PointerDriver mouse;
    mouse.Tap(ScreenPointOfReel(0));
    mouse.MoveTo(ScreenPointOfCell(5, 2), 2);
    mouse.MoveTo(ScreenPointOfCell(5, 3), 2);
    ASSERT_TRUE(CellAt(6, 3)->preview->Enabled()) << "the hover previews the piece";
    mouse.Tap(ScreenPointOfCell(5, 3));
    Frames(2);

    ASSERT_TRUE(BarPlacedAt(5, 3) || gm->Grid()->IsEmpty(5, 3)) << "placed, and its row cleared";
    for (int x = 0; x < gm->Grid()->Size; ++x) {
        for (int y = 0; y < gm->Grid()->Size; ++y) {
            EXPECT_FALSE(CellAt(x, y)->preview->Enabled()) << x << ", " << y;
        }
    }
}

TEST_F(ReelViewDragTest, DragOntoTheBoardShowsTheGhostAndPreviewThenPlacesAtTheSnappedOrigin)
{
    PointerDriver finger(Touch);
    finger.Press(ScreenPointOfReel(0));
    finger.MoveTo(FingerBelowCell(4, 4), 6);

    ASSERT_TRUE(Ghost());
    EXPECT_EQ(gm->State()->SelectedIdx, 0);
    // The bar is three wide: the lifted point over (4, 4) centres it there, origin (3, 4).
    for (int x = 3; x <= 5; ++x) {
        EXPECT_TRUE(CellAt(x, 4)->preview->Enabled()) << x;
        EXPECT_EQ(CellAt(x, 4)->preview->color, Gameplay::CellView::PreviewOk) << x;
    }
    EXPECT_FALSE(CellAt(2, 4)->preview->Enabled());

    finger.Release();
    Frames(1);

    EXPECT_TRUE(BarPlacedAt(3, 4));
    EXPECT_FALSE(Ghost());
    EXPECT_FALSE(CellAt(3, 4)->preview->Enabled());
}

// A drop lands on the squares the ghost is drawn over: a piece of even size by the half of the square
// the lifted point is in, a point in the gap between two squares by the nearer one.
TEST_F(ReelViewDragTest, ADropLandsOnTheSquaresTheGhostIsDrawnOver)
{
    struct Case {
        const char* shape;
        Vector2 squaresFromCentre;
        Kelvaro::Core::Int2 origin;
    };
    const Case cases[] = {
        {"rect32", {0.0f, 0.3f}, {3, 4}},  {"rect32", {0.0f, -0.3f}, {3, 3}}, {"rect32", {0.0f, 0.0f}, {3, 3}},
        {"rect32", {0.45f, 0.0f}, {3, 3}}, {"dot", {0.49f, 0.0f}, {4, 4}},    {"dot", {0.51f, 0.0f}, {5, 4}},
        {"dot", {0.0f, -0.51f}, {4, 3}},
    };
    const Vector2 pitch = ScreenPointOfCell(5, 5) - ScreenPointOfCell(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape << " at " << c.squaresFromCentre.x << ", " << c.squaresFromCentre.y);
        ResetBoard();
        Deal(0, c.shape);
        const Vector2 point = ScreenPointOfCell(4, 4) + Vector2{c.squaresFromCentre.x * pitch.x, c.squaresFromCentre.y * pitch.y};
        PointerDriver finger(Touch);
        finger.Press(ScreenPointOfReel(0));
        finger.MoveTo(point - Vector2{0.0f, ReelView::DragLiftMaxPx}, 6);
        const std::vector<Kelvaro::Core::Int2> squares = SquaresOf(c.shape, c.origin);
        for (const Kelvaro::Core::Int2& square : squares) {
            EXPECT_TRUE(CellAt(square.x, square.y)->preview->Enabled()) << "previewed " << square.x << ", " << square.y;
        }
        finger.Release();
        Frames(2);
        for (const Kelvaro::Core::Int2& square : squares) {
            EXPECT_TRUE(IsPlaced(square.x, square.y)) << "placed " << square.x << ", " << square.y;
        }
        EXPECT_EQ(PlacedCount(), static_cast<int>(squares.size()));
    }
}

// A refusal is answered on the reels: the reel whose piece does not fit where it was put, or every
// reel still holding a piece when SPIN is pressed, wobbles and comes back upright.
TEST_F(ReelViewDragTest, RefusedPlacementsAndSpinsWobbleTheReelsThatHoldPieces)
{
    struct Case {
        const char* what;
        std::function<void()> refuse;
        std::array<bool, 3> wobbles;
    };
    const Case cases[] = {
        {"a tap where the bar does not fit",
         [this] {
             Engine::PointerDriver mouse;
             mouse.Tap(ScreenPointOfReel(0));
             mouse.Tap(ScreenPointOfCell(6, 0));
         },
         {true, false, false}},
        {"spin while pieces remain", [this] { gm->DoSpin(); }, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deal(2, "dot");
        c.refuse();
        std::array<float, 3> widest{};
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            for (int reel = 0; reel < 3; ++reel) {
                widest[reel] = std::max(widest[reel], std::fabs(Reel(reel)->GetTransform()->LocalRotationZ()));
            }
        }
        for (int reel = 0; reel < 3; ++reel) {
            EXPECT_EQ(widest[reel] > 1.0f, c.wobbles[reel]) << "reel " << reel;
            EXPECT_FLOAT_EQ(Reel(reel)->GetTransform()->LocalRotationZ(), 0.0f) << "reel " << reel;
        }
        EXPECT_FALSE(gm->Busy()) << "nothing spun";
        EXPECT_TRUE(gm->State()->Pieces[0]) << "nothing placed";
    }
}

// Also an origin on the board's first row and column, the edge of the squares a drop may start from.
TEST_F(ReelViewDragTest, ReleaseOffTheBoardPlacesAtTheLastPreviewedOrigin)
{
    for (const auto& [overX, overY] : {std::pair{4, 4}, std::pair{1, 0}}) {
        SCOPED_TRACE(overY);
        Deal(0, "bar3");
        PointerDriver finger(Touch);
        finger.Press(ScreenPointOfReel(0));
        finger.MoveTo(FingerBelowCell(overX, overY), 6);
        finger.MoveTo(OffBoardRight(FingerBelowCell(overX, overY).y), 1);
        ASSERT_FALSE(Grid()->FindCellAtScreenPos(finger.Position() + Vector2{0.0f, ReelView::DragLiftMaxPx}, {}));

        finger.Release();

        EXPECT_TRUE(BarPlacedAt(overX - 1, overY));
    }
}

// Over an edge square a wide piece's origin lies off the board; a release off the board then drops nothing.
TEST_F(ReelViewDragTest, ReleaseOffTheBoardAfterAnOriginOffItsEdgeCancelsTheDrop)
{
    struct Case {
        const char* shape;
        int overX;
        int overY;
    };
    for (const Case& c : {Case{"bar3", 0, 4}, Case{"rect32", 4, 0}}) {
        SCOPED_TRACE(c.shape);
        Deal(0, c.shape);
        PointerDriver finger(Touch);
        finger.Press(ScreenPointOfReel(0));
        finger.MoveTo(FingerBelowCell(c.overX, c.overY), 6);
        finger.MoveTo(OffBoardRight(FingerBelowCell(c.overX, c.overY).y), 1);
        finger.Release();
        Frames(1);

        EXPECT_EQ(gm->State()->SelectedIdx, -1);
        EXPECT_NE(Reel(0)->CurrentState(), ReelView::State::Selected) << "the reel shows it deselected";
        EXPECT_TRUE(gm->State()->Pieces[0]) << "the piece stays in the tray";
        EXPECT_EQ(gm->State()->Score, 0);
    }
}

TEST_F(ReelViewDragTest, DragDuringASpinShowsNoGhostAndSelectsNothing)
{
    gm->State()->Pieces = {};
    gm->DoSpin();
    ASSERT_TRUE(gm->Busy());
    Deal(0, "bar3");

    PointerDriver finger(Touch);
    finger.Press(ScreenPointOfReel(0));
    finger.MoveTo(FingerBelowCell(4, 4), 6);

    EXPECT_FALSE(Ghost());
    EXPECT_EQ(gm->State()->SelectedIdx, -1);
    finger.Release();
    EXPECT_FALSE(BarPlacedAt(3, 4));
}

TEST_F(ReelViewDragTest, DragFromAReelWhosePieceWasPlacedShowsNoGhostButItsEndStillClearsPreviews)
{
    gm->State()->Pieces[0] = nullptr;
    Deal(1, "bar3");
    gm->State()->SelectedIdx = 1;
    Grid()->PreviewAt(0, 0);

    PointerDriver finger(Touch);
    finger.Press(ScreenPointOfReel(0));
    finger.MoveTo(OffBoardRight(ScreenPointOfReel(0).y), 1);
    EXPECT_FALSE(Ghost());
    EXPECT_EQ(gm->State()->SelectedIdx, 1);
    EXPECT_TRUE(CellAt(0, 0)->preview->Enabled());

    finger.Release();
    EXPECT_FALSE(CellAt(0, 0)->preview->Enabled());
    EXPECT_EQ(gm->State()->SelectedIdx, 1);
}

TEST_F(ReelViewDragTest, ATapInTheFrameOfADragEndIsIgnoredAndTheNextFrameAcceptsIt)
{
    PointerDriver finger(Touch, false);
    PointerDriver tapper(Touch + 1, false);
    finger.Press(ScreenPointOfReel(0));
    Frames(1);
    // Dropped beside the board with nothing previewed: the drag is cancelled and the selection cleared.
    finger.MoveTo(OffBoardRight(ScreenPointOfReel(0).y), 1);
    Frames(1);
    finger.Release();
    ASSERT_EQ(gm->State()->SelectedIdx, -1);

    tapper.Tap(ScreenPointOfReel(0));
    EXPECT_EQ(gm->State()->SelectedIdx, -1);

    Frames(1);
    tapper.Tap(ScreenPointOfReel(0));
    EXPECT_EQ(gm->State()->SelectedIdx, 0);
}

TEST_F(ReelViewDragTest, GhostSitsAboveTheFingerByALiftThatGrowsOverTheLowestTwelvePercent)
{
    struct LiftCase {
        float screenShare;
        float lift;
    };
    const LiftCase cases[] = {{0.0f, 280.0f}, {0.06f, 365.0f}, {0.12f, 450.0f}, {0.5f, 450.0f}};
    const Vector2 canvasCentre{540.0f, 960.0f};
    for (const LiftCase& c : cases) {
        SCOPED_TRACE(c.screenShare);
        const Vector2 fingerAt = OffBoardRight(1920.0f * c.screenShare);
        PointerDriver finger(Touch);
        finger.Press(ScreenPointOfReel(0));
        finger.MoveTo(fingerAt, 1);
        Engine::Ref<Engine::GameObject> ghost = Ghost();
        ASSERT_TRUE(ghost);
        const Vector2 centre =
            Engine::RefCast<Engine::RectTransform>(ghost->GetTransform())->AnchoredPosition() + canvasCentre;
        EXPECT_NEAR(centre.x, fingerAt.x, 1e-3f);
        EXPECT_NEAR(centre.y - fingerAt.y, c.lift, 1e-2f);
        finger.Release();
        Frames(2);
        ASSERT_NE(gm->State()->Pieces[0], nullptr);
    }
}

// In the default 540 x 960 window the canvas draws at half scale, and so does the lift: a drop lands
// on the square under the ghost with the finger well above the window's edge.
TEST_F(ReelViewDragTest, TheLiftScalesWithTheCanvasSoADropFitsASmallerWindow)
{
    Engine::Screen::SetSize(540, 960);
    Engine::Canvas::FitAllToScreen();
    Frames(1);
    const Vector2 square = ScreenPointOfCell(4, 7);
    const Vector2 finger = square - Vector2{0.0f, ReelView::DragLiftMaxPx * 0.5f};
    ASSERT_GT(finger.y, 0.12f * 960.0f) << "the full lift applies this high";

    PointerDriver touch(Touch);
    touch.Press(ScreenPointOfReel(0));
    touch.MoveTo(finger, 6);
    touch.Release();
    Frames(1);
    EXPECT_TRUE(BarPlacedAt(3, 7));
}

TEST_F(ReelViewDragTest, GhostDrawsTheShapeInLargeCellsAndNeverCatchesThePointer)
{
    PointerDriver finger(Touch);
    finger.Press(ScreenPointOfReel(0));
    finger.MoveTo(FingerBelowCell(4, 4), 6);
    Engine::Ref<Engine::GameObject> ghost = Ghost();
    ASSERT_TRUE(ghost);

    Engine::Ref<Engine::CanvasGroup> group = ghost->GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f) << "over a landing preview the preview shows through";
    finger.MoveTo(OffBoardRight(FingerBelowCell(4, 4).y), 1);
    EXPECT_FLOAT_EQ(group->alpha, 0.92f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(ghost->GetTransform()->ChildCount(), 3);
    Engine::Ref<Engine::RectTransform> block =
        Engine::RefCast<Engine::RectTransform>(ghost->GetTransform()->Find("SC_1_0"));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->SizeDelta(), (Vector2{108.0f, 108.0f}));
    EXPECT_EQ(block->AnchoredPosition(), (Vector2{0.0f, 0.0f}));
    // Drawn over the board, the ghost still lets the cell under it take the pointer.
    EXPECT_EQ(ghost->GetTransform()->GetSiblingIndex(), canvas->GetTransform()->ChildCount() - 1);
}

} // namespace
} // namespace GameplayTest
