/*
 * Copies a shape definition into a tray piece, and a piece into the value its board squares hold.
 * Size and power are then answered from the piece's own copies, without going back to the
 * definition.
 */
#include "Core/Piece.h"

#include "Core/CellBounds.h"

namespace Kelvaro::Core {

Cell Cell::From(const Piece& piece)
{
    // The values are matched to the cell's fields by position, so their order must follow the
    // declaration.
    return {piece.CellColor, piece.Power, piece.Tier, piece.ShapeId};
}

PiecePtr Piece::From(const ShapePtr& definition)
{
    if (!definition) {
        return nullptr;
    }
    auto piece = std::make_shared<Piece>();
    piece->ShapeId = definition->Id;
    piece->Cells = definition->Cells;
    piece->CellColor = definition->CellColor;
    piece->Tier = definition->Tier;
    piece->Power = definition->Power;
    piece->Label = definition->Label;
    return piece;
}

int Piece::CellCount() const
{
    return static_cast<int>(Cells.size());
}

Int2 Piece::Bounds() const
{
    return CellBounds(Cells);
}

bool Piece::IsPower() const
{
    return Power != PowerType::None;
}

} // namespace Kelvaro::Core
