#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Core/Int2.h"
#include "Core/PowerType.h"
#include "Core/ShapeDefinition.h"
#include "Core/Tier.h"
#include "Engine/Base/Color.h"

namespace Kelvaro::Core {

class Piece;

// The value a filled board square holds. A default-valued cell still fills its square.
class Cell {
public:
    Engine::Color Color;
    PowerType Power = PowerType::None;
    Tier SourceTier = Tier::Mini;
    std::string ShapeId;

    static Cell From(const Piece& piece);
};

// A tray piece: its own copy of a shape's cells as offsets from its origin. Never rotated, never changed.
class Piece {
public:
    std::string ShapeId;
    std::vector<Int2> Cells;
    Engine::Color CellColor;
    Core::Tier Tier = Core::Tier::Mini;
    PowerType Power = PowerType::None;
    std::string Label;

    // None when the definition is missing.
    static std::shared_ptr<const Piece> From(const ShapePtr& definition);

    int CellCount() const;
    Int2 Bounds() const;
    bool IsPower() const;
};

// Tray slots hold pieces by reference; null is an empty slot.
using PiecePtr = std::shared_ptr<const Piece>;

} // namespace Kelvaro::Core
