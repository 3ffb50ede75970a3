/*
 * Decides from the run number whether a board is prefilled and with how many cells, and shuffles
 * the interior squares; randomness comes only from the caller's pick.
 */
#include "Core/BoardPrefillRule.h"

#include <algorithm>
#include <utility>

namespace Kelvaro::Core {

namespace {

constexpr int RunsBetweenPrefills = 4;
constexpr int FewestCells = 5;
constexpr int LowestUpperCount = 8;
constexpr int HighestUpperCount = 14;
constexpr int RunsPerExtraCell = 20;

} // namespace

bool BoardPrefillRule::Prefills(int run)
{
    return run >= RunsBetweenPrefills && run % RunsBetweenPrefills == 0;
}

int BoardPrefillRule::CellCount(int run, const RangePick& pick)
{
    // Integer division adds one cell per 20 runs: run 40 gives 2 + 8 = 10, so the pick draws from
    // 5 to 10.
    const int upper = std::clamp(run / RunsPerExtraCell + LowestUpperCount, LowestUpperCount, HighestUpperCount);
    return pick(FewestCells, upper + 1);
}

std::vector<Int2> BoardPrefillRule::ShuffledInterior(int size, const RangePick& pick)
{
    std::vector<Int2> squares;
    for (int y = 1; y <= size - 2; ++y) {
        for (int x = 1; x <= size - 2; ++x) {
            squares.push_back({x, y});
        }
    }
    // Fisher-Yates from the end; the bound i + 1 lets a square stay where it is.
    for (int i = static_cast<int>(squares.size()) - 1; i >= 1; --i) {
        std::swap(squares[i], squares[pick(0, i + 1)]);
    }
    return squares;
}

} // namespace Kelvaro::Core
