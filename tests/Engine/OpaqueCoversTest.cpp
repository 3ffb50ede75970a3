/*
 * Checks which parts of a rectangle remain to be drawn once the opaque quads that come later are
 * taken away. Covers are registered with the index of their quad; a query names a rectangle and
 * the index it is drawn at, and gets back pieces. The tests do not fix how the rectangle is cut:
 * they count how often the pieces cover each grid cell and compare that with a count made by brute
 * force.
 */
#include "Engine/Render/OpaqueCovers.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

// The cases place rectangles on a 10 x 10 grid of cells as large as the smallest cover kept.
constexpr int Cell = 64;
// One cell is 64 x 64 = 4096 pixels. If the minimum rose above that, the one-cell covers of the
// last test would be dropped and it would no longer cut anything.
static_assert(Cell * Cell >= OpaqueCovers::SmallestCover);

PixelRect Cells(int x, int y, int width, int height)
{
    return {x * Cell, y * Cell, width * Cell, height * Cell};
}

// Which cells of the grid the pieces cover, and how often (pieces from cell-aligned rectangles are cell-aligned).
std::vector<int> Coverage(const std::vector<PixelRect>& pieces)
{
    // Counts instead of flags, so that overlapping pieces show up as 2. Pieces must lie within the
    // 10 x 10 grid, as the index is not checked.
    std::vector<int> times(100, 0);
    for (const PixelRect& piece : pieces) {
        for (int y = piece.y / Cell; y < piece.Bottom() / Cell; ++y) {
            for (int x = piece.x / Cell; x < piece.Right() / Cell; ++x) {
                ++times[static_cast<std::size_t>(y * 10 + x)];
            }
        }
    }
    return times;
}

// The brute-force answer, with part and holes given in cells, not pixels: 1 for a cell of the part
// outside all holes, 0 elsewhere. Overlapping holes need no special care here.
std::vector<int> Expected(const PixelRect& part, const std::vector<PixelRect>& holes)
{
    std::vector<int> times(100, 0);
    for (int y = part.y; y < part.Bottom(); ++y) {
        for (int x = part.x; x < part.Right(); ++x) {
            bool hidden = false;
            for (const PixelRect& hole : holes) {
                hidden = hidden || (x >= hole.x && x < hole.Right() && y >= hole.y && y < hole.Bottom());
            }
            times[static_cast<std::size_t>(y * 10 + x)] = hidden ? 0 : 1;
        }
    }
    return times;
}

TEST(OpaqueCoversTest, PiecesCoverEachPixelNotHiddenByALaterQuadExactlyOnce)
{
    OpaqueCovers covers;
    covers.Add(0, Cells(0, 0, 10, 10)); // under everything below: hides nothing of the quads after it
    // This cover and the next share column 5 in rows 2 to 5, so the cutting also has to cope with
    // covers that overlap.
    covers.Add(2, Cells(2, 2, 4, 4));
    covers.Add(3, Cells(5, 0, 3, 10));
    covers.Add(4, {});
    covers.Add(5, {0, 0, Cell, Cell - 1}); // too small to be worth it
    struct Case {
        const char* name;
        PixelRect part;
        // Only covers with a higher index than this hide anything. A quad at index 2 is not hidden
        // by its own cover, and -1 lies before quad 0, so even that one counts.
        std::ptrdiff_t after;
        std::vector<PixelRect> holes;
    };
    const Case cases[] = {
        {"the clear colour, under every cover", Cells(0, 0, 10, 10), -1, {Cells(0, 0, 10, 10)}},
        {"the quad under the whole-area cover", Cells(0, 0, 10, 10), 0, {Cells(2, 2, 4, 4), Cells(5, 0, 3, 10)}},
        {"a quad between the covers", Cells(1, 1, 8, 8), 2, {Cells(5, 0, 3, 10)}},
        {"the quad under the small cover alone", Cells(0, 0, 10, 10), 3, {}},
        {"a part beside the covers", Cells(8, 0, 2, 10), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cells = [](const PixelRect& rect) { return PixelRect{rect.x / Cell, rect.y / Cell, rect.width / Cell, rect.height / Cell}; };
        std::vector<PixelRect> holes;
        for (const PixelRect& hole : c.holes) {
            holes.push_back(cells(hole));
        }
        EXPECT_EQ(Coverage(covers.Uncovered(c.part, c.after)), Expected(cells(c.part), holes));
    }
}

TEST(OpaqueCoversTest, APartCutIntoManyPiecesStillCoversItsUnhiddenPixelsOnce)
{
    OpaqueCovers covers;
    for (int i = 0; i < 25; ++i) {
        // The covers sit on the 25 cells where both coordinates are even, all later than quad 0.
        // The other 75 cells must be covered exactly once.
        covers.Add(static_cast<std::size_t>(i + 1), Cells((i % 5) * 2, (i / 5) * 2, 1, 1));
    }
    const std::vector<int> times = Coverage(covers.Uncovered(Cells(0, 0, 10, 10), 0));
    for (std::size_t pixel = 0; pixel < times.size(); ++pixel) {
        const int x = static_cast<int>(pixel % 10);
        const int y = static_cast<int>(pixel / 10);
        // A hidden cell may be left out or covered once, since a later opaque quad paints over it
        // anyway. Covering it twice is still an error.
        EXPECT_LE(times[pixel], 1) << x << "," << y;
        if (x % 2 == 1 || y % 2 == 1) {
            EXPECT_EQ(times[pixel], 1) << x << "," << y << " is hidden by no cover";
        }
    }
}

} // namespace
