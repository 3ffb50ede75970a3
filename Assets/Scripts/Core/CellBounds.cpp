/*
 * Finds a cell list's extent in one pass: offsets (0, 0) and (2, 1) give (3, 2).
 */
#include "Core/CellBounds.h"

#include <algorithm>

namespace Kelvaro::Core {

Int2 CellBounds(const std::vector<Int2>& cells)
{
    int maxX = 0;
    int maxY = 0;
    for (const Int2& cell : cells) {
        maxX = std::max(maxX, cell.x);
        maxY = std::max(maxY, cell.y);
    }
    return {maxX + 1, maxY + 1};
}

} // namespace Kelvaro::Core
