#pragma once

#include "Core/Int2.h"

#include <functional>
#include <vector>

namespace Kelvaro::Core {

// Which runs start on a board with a few single cells scattered over it, how many and where, so
// that the board does not always start empty. The outermost rows and columns stay empty, so a
// prefilled board never holds a full line.
class BoardPrefillRule {
public:
    // Draws an integer from min up to but not including max.
    using RangePick = std::function<int(int min, int maxExclusive)>;

    // Every fourth run, counting from the first run of an install as 1.
    static bool Prefills(int run);
    // How many cells a prefilling run asks for; later runs may ask for more.
    static int CellCount(int run, const RangePick& pick);
    // The interior squares of a board of the size, rows outer, in a shuffled order.
    static std::vector<Int2> ShuffledInterior(int size, const RangePick& pick);
};

} // namespace Kelvaro::Core
