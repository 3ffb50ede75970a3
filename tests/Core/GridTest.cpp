/*
 * Exercises the board: whether a piece fits, what placing it writes, which rows and columns are
 * full, and how squares are emptied again. A piece is a list of offsets from the square it is
 * dropped on, so the tests build small pieces and fill the board around them. CanPlace and the
 * preview answer without changing the board, while Place, PlaceSingle and ClearCells write to it.
 * The last tests cover the piece itself, its bounds and its independence from the shape it was
 * made from.
 */
#include "Support/ReadableParamName.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "Core/Grid.h"
#include "Core/Piece.h"

using namespace Kelvaro::Core;

namespace {

// Cells are offsets from the placement square and may be negative; the other fields keep their
// defaults, since these tests look at geometry.
PiecePtr MakePiece(std::vector<Int2> cells)
{
    auto piece = std::make_shared<Piece>();
    piece->ShapeId = "test";
    piece->Cells = std::move(cells);
    return piece;
}

class BoardGridTest : public ::testing::Test {
protected:
    // A new board for each test, so what one test fills does not reach the next.
    BoardGrid board{8};

    // The default of -1 matches no column, so the whole row is filled; passing a column leaves one
    // gap there.
    void FillRow(int y, int skipX = -1)
    {
        for (int x = 0; x < board.Size; ++x) {
            if (x != skipX) {
                board.PlaceSingle(x, y, Cell{});
            }
        }
    }

    void FillAll()
    {
        for (int y = 0; y < board.Size; ++y) {
            FillRow(y);
        }
    }
};

} // namespace

TEST_F(BoardGridTest, BoundsOfTheBoard)
{
    EXPECT_TRUE(board.InBounds(0, 0));
    EXPECT_TRUE(board.InBounds(7, 7));
    EXPECT_FALSE(board.InBounds(8, 0));
    EXPECT_FALSE(board.InBounds(0, -1));
    EXPECT_FALSE(board.Get(-1, 0).has_value());
    // A square off the board is not empty, so a caller that looks for free squares cannot run over
    // the edge.
    EXPECT_FALSE(board.IsEmpty(-1, 0));
    EXPECT_TRUE(board.IsEmpty(3, 3));
    // A row outside the board counts as having nothing in it instead of throwing.
    EXPECT_EQ(board.CountFilledInRow(-1), 0);
    EXPECT_EQ(board.CountFilledInRow(board.Size), 0);
}

struct PlaceCase {
    std::vector<Int2> cells;
    int ox;
    int oy;
    bool fits;
};

// GoogleTest finds this printer through the type of its argument, so it has to stay in the same
// namespace as PlaceCase.
void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << "cells";
    for (const Int2& cell : c.cells) {
        *out << " " << cell.x << "x" << cell.y;
    }
    *out << " at " << c.ox << "x" << c.oy << (c.fits ? " fits" : " does not fit");
}

// The parameter interface is added on its own because the board fixture already derives from Test;
// TestWithParam would bring in a second copy of that base.
class CanPlaceTest : public BoardGridTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CanPlaceTest, OnlyTheResultingSquaresAreTested)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(board.CanPlace(MakePiece(c.cells), c.ox, c.oy), c.fits);
}

// The origin itself is not tested, just the squares it leads to. Offsets -1 and 0 dropped at x 1
// cover 0 and 1 and fit, but at x 0 they reach -1 and do not. A piece without cells has no square
// to test, so it fits even at (-5, 99).
INSTANTIATE_TEST_SUITE_P(Offsets, CanPlaceTest,
                         ::testing::Values(PlaceCase{{{0, 0}, {1, 0}}, 7, 0, false}, PlaceCase{{{0, 0}, {1, 0}}, 6, 0, true},
                                           PlaceCase{{{-1, 0}, {0, 0}}, 1, 0, true}, PlaceCase{{{-1, 0}, {0, 0}}, 0, 0, false},
                                           PlaceCase{{}, -5, 99, true}, PlaceCase{{{0, 0}}, 2147483647, 0, false},
                                           PlaceCase{{{1, 0}}, 2147483647, 0, false},
                                           // Sums that wrap in 32 bits onto the board: (0, 0), (5, 0) and (0, 2).
                                           PlaceCase{{{-2147483647 - 1, 0}}, -2147483647 - 1, 0, false},
                                           PlaceCase{{{-2147483647 + 2, 0}}, -2147483647 + 1, 0, false},
                                           PlaceCase{{{0, -2147483647}}, 0, -2147483647, false}),
                         TestSupport::ReadableParamName());

TEST_F(BoardGridTest, CanPlaceRefusesFilledSquaresAndMissingPieces)
{
    board.PlaceSingle(7, 0, Cell{});
    EXPECT_FALSE(board.CanPlace(MakePiece({{0, 0}, {1, 0}}), 6, 0));
    EXPECT_FALSE(board.CanPlace(nullptr, 0, 0));
    EXPECT_FALSE(board.CanFitAnywhere(nullptr));
}

TEST_F(BoardGridTest, PlaceCoversExactlyTheOffsetsWithThePiecesCell)
{
    auto piece = std::make_shared<Piece>();
    piece->ShapeId = "bar";
    piece->Cells = {{-1, 0}, {0, 0}, {0, 2}};
    piece->Tier = Tier::Major;
    piece->Power = PowerType::Gold;
    piece->CellColor = Engine::Color(1.0f, 0.0f, 0.0f);
    // Dropped at (1, 0), the offsets lead to (0, 0), (1, 0) and (1, 2), leaving a gap at (1, 1)
    // that must stay empty.
    board.Place(*piece, 1, 0);

    for (Int2 square : {Int2{0, 0}, Int2{1, 0}, Int2{1, 2}}) {
        auto cell = board.Get(square.x, square.y);
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell->ShapeId, "bar");
        EXPECT_EQ(cell->SourceTier, Tier::Major);
        EXPECT_EQ(cell->Power, PowerType::Gold);
        EXPECT_EQ(cell->Color, piece->CellColor);
    }
    EXPECT_TRUE(board.IsEmpty(1, 1));
    EXPECT_EQ(board.CountFilledInRow(0), 2);
}

TEST_F(BoardGridTest, PlaceOffTheBoardThrowsAndKeepsTheEarlierSquares)
{
    auto piece = MakePiece({{0, 0}, {1, 0}, {2, 0}});
    // The piece covers columns 6, 7 and 8. The first two are written before 8 throws, and nothing
    // is undone, so callers should ask CanPlace first.
    EXPECT_THROW(board.Place(*piece, 6, 0), std::out_of_range);
    EXPECT_FALSE(board.IsEmpty(6, 0));
    EXPECT_FALSE(board.IsEmpty(7, 0));
    EXPECT_EQ(board.CountFilledInRow(0), 2);
}

TEST_F(BoardGridTest, EmptyPieceFitsEverywhereAndWritesNothing)
{
    auto piece = MakePiece({});
    FillAll();
    // With no cells there is nothing to collide, even on a full board.
    EXPECT_TRUE(board.CanFitAnywhere(piece));
    board.Clear();
    board.Place(*piece, 3, 3);
    EXPECT_TRUE(board.FindFullLines().first.empty());
    EXPECT_EQ(piece->CellCount(), 0);
    EXPECT_EQ(piece->Bounds(), (Int2{1, 1}));
}

TEST_F(BoardGridTest, FitAnywhereFindsTheFarCornerOnly)
{
    FillAll();
    // The two free squares lie side by side in the bottom row, so a horizontal pair fits while a
    // vertical one meets a filled square or the edge.
    board.ClearCells(std::vector<Int2>{{6, 7}, {7, 7}});
    EXPECT_TRUE(board.CanFitAnywhere(MakePiece({{0, 0}, {1, 0}})));
    EXPECT_FALSE(board.CanFitAnywhere(MakePiece({{0, 0}, {0, 1}})));
    board.PlaceSingle(7, 7, Cell{});
    board.PlaceSingle(6, 7, Cell{});
    EXPECT_FALSE(board.CanFitAnywhere(MakePiece({{0, 0}})));
}

TEST_F(BoardGridTest, FitAnyWalksPresentPiecesOnly)
{
    FillAll();
    board.ClearCells(std::vector<Int2>{{7, 7}});
    // The search must go past the empty slot and the pair that is too wide to find the single
    // square that fits the one hole.
    const std::array<PiecePtr, 3> tray{nullptr, MakePiece({{0, 0}, {1, 0}}), MakePiece({{0, 0}})};
    EXPECT_TRUE(board.CanFitAny(tray));
    const std::array<PiecePtr, 2> tooBig{nullptr, MakePiece({{0, 0}, {1, 0}})};
    EXPECT_FALSE(board.CanFitAny(tooBig));
    EXPECT_FALSE(board.CanFitAny(std::span<const PiecePtr>{}));
}

TEST_F(BoardGridTest, FindFullLinesOnEmptyAndFullBoards)
{
    FullLines none = board.FindFullLines();
    EXPECT_TRUE(none.first.empty());
    EXPECT_TRUE(none.second.empty());
    FillAll();
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7};
    // The first list holds the rows and the second the columns.
    EXPECT_EQ(board.FindFullLines(), (FullLines{all, all}));
}

TEST_F(BoardGridTest, PreviewAndFindAgreeOnARowAndColumnCompletedAtOnce)
{
    FillRow(0, 3);
    for (int y = 1; y < board.Size; ++y) {
        if (y != 4) {
            board.PlaceSingle(3, y, Cell{});
        }
    }
    // Covering (3, 0) and (3, 4) closes row 0 and column 3 at once.
    auto piece = MakePiece({{0, 0}, {0, 4}});
    const FullLines expected{{0}, {3}};
    EXPECT_EQ(board.PreviewFullLinesAfterPlace(piece, 3, 0), expected);
    // The preview must leave the board as it was; otherwise the Place below would be tested on
    // changed squares.
    EXPECT_TRUE(board.FindFullLines().first.empty());
    board.Place(*piece, 3, 0);
    EXPECT_EQ(board.FindFullLines(), expected);
}

TEST_F(BoardGridTest, PreviewOfAnInvalidPlacementIsEmptyEvenWithFullLines)
{
    FillRow(2);
    const FullLines empty{};
    // The square is already taken, so the result is empty although row 2 is full. In the last call
    // the placement is valid, and row 2 is reported even though the piece does not complete it.
    EXPECT_EQ(board.PreviewFullLinesAfterPlace(MakePiece({{0, 0}}), 0, 2), empty);
    EXPECT_EQ(board.PreviewFullLinesAfterPlace(nullptr, 0, 0), empty);
    EXPECT_EQ(board.PreviewFullLinesAfterPlace(MakePiece({{0, 0}}), 0, 5), (FullLines{{2}, {}}));
}

TEST_F(BoardGridTest, ClearCellsReportsOnlyWhatItEmptiedInInputOrder)
{
    board.PlaceSingle(2, 3, Cell{});
    // The repeated square is already empty the second time, (9, 9) is off the board and (0, 0) was
    // never filled, so one square is reported.
    const std::vector<Int2> cleared = board.ClearCells(std::vector<Int2>{{2, 3}, {2, 3}, {9, 9}, {0, 0}});
    EXPECT_EQ(cleared, (std::vector<Int2>{{2, 3}}));
    EXPECT_TRUE(board.IsEmpty(2, 3));
}

TEST_F(BoardGridTest, DefaultCellFillsItsSquareAndCountsTowardLines)
{
    FillRow(5, 4);
    board.PlaceSingle(4, 5, Cell{});
    EXPECT_FALSE(board.IsEmpty(4, 5));
    EXPECT_EQ(board.FindFullLines(), (FullLines{{5}, {}}));
    // Off the board PlaceSingle does nothing, unlike Place, which throws, so the row still counts
    // 8.
    board.PlaceSingle(8, 5, Cell{});
    EXPECT_EQ(board.CountFilledInRow(5), 8);
}

TEST(PieceTest, BoundsIgnoreNegativeOffsets)
{
    struct BoundsCase {
        std::vector<Int2> cells;
        Int2 bounds;
    };
    // Bounds are the largest offset plus one on each axis, at least 1, measured from the origin: a
    // lone cell at (1, 3) gives 2 by 4, not 1 by 1.
    const std::vector<BoundsCase> cases{
        {{{0, 0}}, {1, 1}}, {{{0, 0}, {2, 1}}, {3, 2}}, {{{1, 3}}, {2, 4}}, {{{-2, -1}}, {1, 1}}, {{}, {1, 1}}};
    for (const BoundsCase& c : cases) {
        EXPECT_EQ(MakePiece(c.cells)->Bounds(), c.bounds);
    }
}

TEST(PieceTest, FromCopiesTheShapeAndItsCellList)
{
    auto shape = std::make_shared<ShapeDefinition>();
    shape->Id = "tee";
    shape->Label = "Tee";
    shape->Cells = {{0, 0}, {1, 0}, {2, 0}, {1, 1}};
    shape->Tier = Tier::Mega;
    shape->Power = PowerType::Zap;
    shape->CellColor = Engine::Color(0.1f, 0.2f, 0.3f);

    PiecePtr piece = Piece::From(shape);
    ASSERT_NE(piece, nullptr);
    // Changing the shape after the copy, once by growing the list and once by overwriting an
    // entry, shows that the piece owns its cells.
    shape->Cells.push_back({5, 5});
    shape->Cells[0] = {3, 3};

    EXPECT_EQ(piece->Cells, (std::vector<Int2>{{0, 0}, {1, 0}, {2, 0}, {1, 1}}));
    EXPECT_EQ(piece->ShapeId, "tee");
    EXPECT_EQ(piece->Label, "Tee");
    EXPECT_EQ(piece->Tier, Tier::Mega);
    EXPECT_TRUE(piece->IsPower());
    EXPECT_EQ(piece->CellColor, shape->CellColor);
    EXPECT_EQ(Piece::From(nullptr), nullptr);
}
