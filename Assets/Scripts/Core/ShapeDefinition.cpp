/*
 * Answers questions of size and power from the shape's current fields, with nothing stored between
 * calls.
 */
#include "Core/ShapeDefinition.h"

#include "Core/CellBounds.h"

namespace Kelvaro::Core {

bool ShapeDefinition::IsPower() const
{
    return Power != PowerType::None;
}

Int2 ShapeDefinition::Bounds() const
{
    return CellBounds(Cells);
}

int ShapeDefinition::CellCount() const
{
    return static_cast<int>(Cells.size());
}

} // namespace Kelvaro::Core
