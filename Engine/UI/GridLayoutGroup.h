#pragma once

#include "Engine/UI/LayoutGroup.h"
#include "Engine/Base/Vector2.h"

namespace Engine {

// Places children in cells of one size, row by row from the upper-left corner: child k goes to column
// k mod columns and row k div columns. The block of cells sits in the rectangle by childAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    // Set in the scene.
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    int ColumnCount(const Rect& area, int childCount) const;

protected:
    void Arrange(const Rect& area, const std::vector<RectTransform*>& children) override;
};

} // namespace Engine
