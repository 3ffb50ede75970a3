/*
 * Tests the view of the 8 by 8 board: its cells, level tint, hover previews and the clear and
 * placement animations. Grid() is the view under test, while gm->Grid() is the board model behind
 * it; a change to the model shows once RenderAll has repainted the cells. Tests set up model and
 * selection, call the view, then read colours, overlays and scales from the cells. Animations move
 * on as frames are run, so their timing is checked frame by frame.
 */
#include "PlayBoardLayoutFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Loop/Time.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace GameplayTest {
namespace {

using namespace Kelvaro;
using Core::Int2;
using Engine::Ref;
using Gameplay::CellView;
using Gameplay::GridController;

class GridControllerTest : public PlayBoardLayoutFixture {
protected:
    void SetUp() override
    {
        // The base step fixes the screen size, which has to be known before the screen is laid
        // out.
        PlayBoardLayoutFixture::SetUp();
        BuildScreen();
    }

    bool Flashing(int x, int y) const
    {
        // The overlay is found by name among the cell's children; a cell that has none counts as
        // not flashing.
        Ref<Engine::Transform> overlay = CellAt(x, y)->GetTransform()->Find(CellView::ClearFlashName);
        return overlay && overlay->GetGameObject()->ActiveSelf();
    }
    bool Pulsing(int x, int y) const
    {
        // A pulse has no fixed colour to compare with, so it is recognised by a visible preview
        // that is neither of the two placement tints.
        return CellAt(x, y)->preview->Enabled() && CellAt(x, y)->preview->color != CellView::PreviewOk
               && CellAt(x, y)->preview->color != CellView::PreviewBad;
    }
    Engine::Color Tint(int x, int y) const { return CellAt(x, y)->preview->color; }
    bool Previewed(int x, int y) const { return CellAt(x, y)->preview->Enabled(); }
    void Select(int slot)
    {
        // Writes the selection straight into the state, without a tap on a reel; -1 selects
        // nothing.
        gm->State()->SelectedIdx = slot;
    }
};

TEST_F(GridControllerTest, BuildsOneNamedCellPerSquareRowByRowInLayoutOrder)
{
    // The child index is y * 8 + x, so child 8 is the first cell of row 1 and child 63 is (7, 7).
    Ref<Engine::Transform> root = Grid()->gridRoot;
    ASSERT_EQ(root->ChildCount(), 64);
    EXPECT_EQ(root->GetChild(0)->GetGameObject()->Name(), "Cell_0_0");
    EXPECT_EQ(root->GetChild(3)->GetGameObject()->Name(), "Cell_3_0");
    EXPECT_EQ(root->GetChild(8)->GetGameObject()->Name(), "Cell_0_1");
    EXPECT_EQ(root->GetChild(63)->GetGameObject()->Name(), "Cell_7_7");
    EXPECT_EQ(CellAt(3, 0)->X(), 3);
    EXPECT_EQ(CellAt(3, 0)->Y(), 0);
    // Column 0 is the left one and row 0 the top one.
    EXPECT_LT(ScreenPointOfCell(0, 0).x, ScreenPointOfCell(1, 0).x);
    // Screen y grows upward, so the top row has the greater value.
    EXPECT_GT(ScreenPointOfCell(0, 0).y, ScreenPointOfCell(0, 1).y);
    EXPECT_EQ(Grid()->FindCellAtScreenPos(ScreenPointOfCell(5, 6), {}), CellAt(5, 6));
    // A point near the corner of the screen, outside the board.
    EXPECT_FALSE(Grid()->FindCellAtScreenPos({5.0f, 5.0f}, {}));
}

TEST_F(GridControllerTest, LevelTintPicksThePaletteEntryAndRepaintsOnlyEmptySquares)
{
    struct TintCase {
        int level;
        int index;
    };
    // Levels count from 1 and the eight colours repeat: level 8 gives 7 mod 8 = 7, level 9 gives 8
    // mod 8 = 0 and level 12 gives 11 mod 8 = 3. Levels below 1 take the first colour.
    const TintCase cases[] = {{0, 0}, {-5, 0}, {1, 0}, {8, 7}, {9, 0}, {12, 3}};
    FillSquare(1, 1);
    gm->RenderAll();
    // Taken after the repaint, so it is the block's colour, which no tint may change.
    const Engine::Color filled = CellAt(1, 1)->background->color;
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.level);
        Grid()->SetLevelTint(c.level);
        EXPECT_EQ(CellView::EmptyColor, GridController::LevelTintPalette[static_cast<std::size_t>(c.index)]);
        // The empty colour is shared by the cells, so this shows that the existing square was
        // repainted and not just the shared value changed.
        EXPECT_EQ(CellAt(0, 0)->background->color, CellView::EmptyColor);
        EXPECT_EQ(CellAt(1, 1)->background->color, filled);
    }
    EXPECT_TRUE(LogContains("[GridController] SetLevelTint level=12 idx=3 emptyTint=RGBA(0.180, 0.360, 0.220, 1.000)"));
}

TEST_F(GridControllerTest, BeforeInitOnlyTheSharedColourChangesAndEveryQueryAnswersNone)
{
    Ref<GridController> fresh = Engine::GameObject::Create("Fresh")->AddComponent<GridController>();
    // The count is compared after the call to show that tinting an unbuilt board logs nothing.
    const std::size_t logged = LogLines().size();

    fresh->SetLevelTint(3);

    EXPECT_EQ(CellView::EmptyColor, GridController::LevelTintPalette[2]);
    EXPECT_EQ(LogLines().size(), logged);
    Engine::Vector3 pos;
    EXPECT_FALSE(fresh->GetCellAt(0, 0));
    EXPECT_FALSE(fresh->FindCellAtScreenPos(ScreenPointOfCell(0, 0), {}));
    EXPECT_FALSE(fresh->TryGetCellWorldPos(0, 0, pos));
    EXPECT_FALSE(fresh->TryGetSnappedGhostPos(0, 0, {1, 1}, pos));
}

TEST_F(GridControllerTest, InitWithoutBoardOrSceneRefsLogsAndBuildsNothing)
{
    Ref<GridController> noRefs = Engine::GameObject::Create("NoRefs")->AddComponent<GridController>();
    noRefs->Init(gm);
    EXPECT_TRUE(LogContains("[GridController] Scene refs not assigned."));
    // The scene references are still unset here, yet the absent manager is reported, so that check
    // doesn't depend on the references.
    noRefs->Init({});
    EXPECT_TRUE(LogContains("[GridController] Init called before GameManager ready."));
    EXPECT_FALSE(noRefs->GetCellAt(0, 0));
}

TEST_F(GridControllerTest, HoverWithoutASelectedPieceLeavesPreviewsAsTheyWere)
{
    Deal(0, "bar3");
    Select(0);
    Grid()->PreviewAt(0, 0);
    ASSERT_TRUE(Previewed(0, 0));

    Select(-1);
    // Without a piece the call returns before it clears anything: the old preview at (0, 0) stays
    // and none appears at (4, 4).
    Grid()->PreviewAt(4, 4);
    EXPECT_TRUE(Previewed(0, 0));
    EXPECT_FALSE(Previewed(4, 4));

    // Now a slot is selected but empty, which has to count as no piece as well.
    gm->State()->Pieces[0] = nullptr;
    Select(0);
    Grid()->PreviewAt(4, 4);
    EXPECT_TRUE(Previewed(0, 0));
}

TEST_F(GridControllerTest, HoverPartlyOffTheBoardTintsTheSquaresOnItBadAndPulsesNothing)
{
    Deal(0, "bar3");
    Select(0);

    // The bar is three squares wide and covers columns 6, 7 and 8; column 8 is off the board, so
    // two squares are left to tint.
    Grid()->PreviewAt(6, 2);

    EXPECT_EQ(Tint(6, 2), CellView::PreviewBad);
    EXPECT_EQ(Tint(7, 2), CellView::PreviewBad);
    int previewed = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            previewed += Previewed(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(previewed, 2);
}

TEST_F(GridControllerTest, HoverThatCompletesARowAndAColumnPulsesTheirOtherSquares)
{
    Deal(0, "dot");
    for (int i = 0; i < 8; ++i) {
        // The two conditions leave (3, 5) as the one gap in both row 5 and column 3, so a single
        // dot there completes both lines.
        if (i != 3) {
            FillSquare(i, 5);
        }
        if (i != 5) {
            FillSquare(3, i);
        }
    }
    gm->RenderAll();
    Select(0);

    Grid()->PreviewAt(3, 5);

    EXPECT_EQ(Tint(3, 5), CellView::PreviewOk);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(Previewed(i, 5)) << i;
        EXPECT_TRUE(Previewed(3, i)) << i;
    }
    EXPECT_FALSE(Previewed(0, 0));
    // With game time stopped the pulse must still move, so it can't depend on scaled time.
    Engine::Time::SetTimeScale(0.0f);
    Frames(4);
    EXPECT_TRUE(Pulsing(0, 5));
    EXPECT_TRUE(Pulsing(3, 0));
    EXPECT_EQ(Tint(3, 5), CellView::PreviewOk);
    // Put back because the scale is an engine-wide setting.
    Engine::Time::SetTimeScale(1.0f);

    Grid()->ClearAllPreviews();
    EXPECT_FALSE(Previewed(3, 5));
    EXPECT_FALSE(Previewed(0, 5));
}

TEST_F(GridControllerTest, CellLookupsAndSnappedGhostPositionsStayOnTheBoard)
{
    EXPECT_FALSE(Grid()->GetCellAt(-1, 0));
    EXPECT_FALSE(Grid()->GetCellAt(8, 0));
    struct SnapCase {
        int originX;
        int originY;
        Int2 bounds;
        Int2 near;
        Int2 far;
    };
    // The ghost sits midway between the first and last squares it covers on the board. From origin
    // 6 a piece 3 wide spans 6 to 8 and is cut to 6 to 7; from origin -1 a piece 2 wide spans -1
    // to 0 and keeps column 0 alone. The last case fits and keeps its full span of 2 to 4.
    const SnapCase cases[] = {
        {6, 6, {3, 3}, {6, 6}, {7, 7}},
        {-1, 2, {2, 2}, {0, 2}, {0, 3}},
        {2, 1, {3, 1}, {2, 1}, {4, 1}},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.originX);
        Engine::Vector3 pos;
        ASSERT_TRUE(Grid()->TryGetSnappedGhostPos(c.originX, c.originY, c.bounds, pos));
        const Engine::Vector3 expected =
            (CellAt(c.near.x, c.near.y)->GetTransform()->Position() + CellAt(c.far.x, c.far.y)->GetTransform()->Position())
            * 0.5f;
        EXPECT_NEAR(pos.x, expected.x, 1e-3f);
        EXPECT_NEAR(pos.y, expected.y, 1e-3f);
    }
    Engine::Vector3 cellPos;
    EXPECT_TRUE(Grid()->TryGetCellWorldPos(7, 0, cellPos));
    EXPECT_FALSE(Grid()->TryGetCellWorldPos(0, 8, cellPos));
}

TEST_F(GridControllerTest, ClearedRowFlashesLeftToRightOneWaitApart)
{
    std::vector<Int2> row;
    // Listed from right to left on purpose: the wave must order the squares itself.
    for (int x = 7; x >= 0; --x) {
        row.push_back({x, 2});
    }
    Grid()->AnimateClearedCells(row);

    // A wait of 0.008 s ends on the next 60 Hz frame: one more square a frame.
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(Flashing(x, 2), x <= frame) << x;
            // Squares still waiting for their turn are frozen, so a repaint can't change them
            // before their flash.
            EXPECT_TRUE(CellAt(x, 2)->IsFrozen() || Flashing(x, 2));
        }
        Frames(1);
    }
}

TEST_F(GridControllerTest, ClearWaveOrdersARowAndAColumnByDiagonalAndDropsOffBoardSquares)
{
    // The order goes by x + y: 0 for (0, 0), 6 for (4, 2) and (2, 4), 8 for (5, 3) and 14 for (7,
    // 7). The two squares off the board must not use up a wait either, or the later flashes would
    // each come a frame or more late.
    const std::vector<Int2> squares{{5, 3}, {-1, 3}, {0, 0}, {8, 0}, {4, 2}, {2, 4}, {7, 7}};
    Grid()->AnimateClearedCells(squares);
    EXPECT_TRUE(Flashing(0, 0));
    EXPECT_FALSE(Flashing(4, 2));

    Frames(1);
    // (4, 2) and (2, 4) share a diagonal: either may come first.
    EXPECT_TRUE(Flashing(4, 2) != Flashing(2, 4));
    Frames(1);
    EXPECT_TRUE(Flashing(4, 2) && Flashing(2, 4));
    EXPECT_FALSE(Flashing(5, 3));
    Frames(1);
    EXPECT_TRUE(Flashing(5, 3));
    EXPECT_FALSE(Flashing(7, 7));
    Frames(1);
    EXPECT_TRUE(Flashing(7, 7));

    // Time for the last flash to end, after which the cells must be released to normal painting.
    Seconds(0.3f);
    for (const Int2 square : {Int2{0, 0}, Int2{7, 7}}) {
        EXPECT_FALSE(Flashing(square.x, square.y));
        EXPECT_FALSE(CellAt(square.x, square.y)->IsFrozen());
    }
}

TEST_F(GridControllerTest, ClearWaveKeepsFlashingTheBlocksTheBoardHasAlreadyEmptied)
{
    FillSquare(0, 0);
    FillSquare(1, 0);
    gm->RenderAll();
    const Engine::Color block = CellAt(1, 0)->background->color;

    // The animation has to start before the model is cleared: it freezes the cells, so the repaint
    // after ClearCells leaves the block's colour in place.
    Grid()->AnimateClearedCells(std::vector<Int2>{{0, 0}, {1, 0}});
    gm->Grid()->ClearCells(std::vector<Int2>{{0, 0}, {1, 0}});
    gm->RenderAll();

    EXPECT_EQ(CellAt(1, 0)->background->color.r, block.r);
    // Once the flash is over the cell catches up with the model and shows the empty colour.
    Seconds(0.4f);
    EXPECT_EQ(CellAt(1, 0)->background->color, CellView::EmptyColor);
}

TEST_F(GridControllerTest, PlacedCellsBounceAndOffBoardOnesAreIgnored)
{
    Grid()->AnimatePlacedCells(std::vector<Int2>{{2, 2}, {-1, 0}, {8, 8}});
    Frames(2);
    // Two frames in, the placed cell is away from its normal scale, while its neighbour shows that
    // the others are left alone.
    EXPECT_NE(CellAt(2, 2)->GetTransform()->LocalScale(), Engine::Vector3::One());
    EXPECT_EQ(CellAt(3, 2)->GetTransform()->LocalScale(), Engine::Vector3::One());
    Seconds(0.3f);
    // The bounce has to end at exactly the normal scale, or small errors would add up over
    // repeated placements.
    EXPECT_EQ(CellAt(2, 2)->GetTransform()->LocalScale(), Engine::Vector3::One());
    EXPECT_NEAR(CellAt(2, 2)->GetTransform()->LocalRotationZ(), 0.0f, 1e-4f);
}

} // namespace
} // namespace GameplayTest
