/*
 * Works out how many columns fit or are demanded, then places equal cells row by row as one
 * aligned block. Cells keep cellSize even when the block is larger than the area.
 */
#include "Engine/UI/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int GridLayoutGroup::ColumnCount(const Rect& area, int childCount) const
{
    const int count = std::max(1, constraintCount);
    switch (constraint) {
    case Constraint::FixedColumnCount:
        return count;
    case Constraint::FixedRowCount:
        // Division rounded up: 7 children in 3 rows need 3 columns.
        return std::max(1, (childCount + count - 1) / count);
    case Constraint::Flexible:
        break;
    }
    // n cells have n - 1 gaps, so one extra spacing makes the division exact: width 320 with cells
    // of 100 and spacing 10 gives 330 / 110 = 3. The small term below absorbs float rounding.
    const float room = area.width - padding.Horizontal() + spacing.x;
    const float step = cellSize.x + spacing.x;
    return step > 0.0f ? std::max(1, static_cast<int>(std::floor(room / step + 0.001f))) : 1;
}

void GridLayoutGroup::Arrange(const Rect& area, const std::vector<RectTransform*>& children)
{
    // With no children the column count would become 0 and the row division would fail.
    if (children.empty()) {
        return;
    }
    const int count = static_cast<int>(children.size());
    // Capped at the child count so that unused columns don't push an aligned block off centre.
    const int columns = std::min(ColumnCount(area, count), count);
    const int rows = (count + columns - 1) / columns;
    const Vector2 block(columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    const Vector2 start(padding.left + (area.width - padding.Horizontal() - block.x) * HorizontalFraction(childAlignment),
                        padding.top + (area.height - padding.Vertical() - block.y) * VerticalFractionFromTop(childAlignment));
    for (int k = 0; k < count; ++k) {
        const Vector2 corner(start.x + static_cast<float>(k % columns) * (cellSize.x + spacing.x),
                             start.y + static_cast<float>(k / columns) * (cellSize.y + spacing.y));
        Place(*children[static_cast<std::size_t>(k)], corner, cellSize);
    }
}

} // namespace Engine
