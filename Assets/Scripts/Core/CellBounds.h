#pragma once

#include <vector>

#include "Core/Int2.h"

namespace Kelvaro::Core {

// Width and height in cells of a cell list: (maxX + 1, maxY + 1) with both maxima starting at 0,
// so negative offsets never shrink it and an empty list is (1, 1).
Int2 CellBounds(const std::vector<Int2>& cells);

} // namespace Kelvaro::Core
