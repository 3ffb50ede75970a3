#pragma once

namespace Kelvaro::Core {

// A board square (x the column, y the row), a cell offset from a piece's origin, or a width and height.
struct Int2 {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Int2&) const = default;
};

} // namespace Kelvaro::Core
