#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Core/Int2.h"
#include "Core/PowerType.h"
#include "Core/Tier.h"
#include "Engine/Base/Color.h"

namespace Kelvaro::Core {

// One block shape a reel can land on; authored data, never changed while the game runs.
class ShapeDefinition {
public:
    std::string Id;
    std::string Label;
    std::vector<Int2> Cells{Int2{0, 0}};
    Engine::Color CellColor{0.5f, 0.5f, 0.5f, 1.0f};
    Core::Tier Tier = Core::Tier::Mini;
    // Below 1 keeps the shape out of the pool.
    int Weight = 5;
    PowerType Power = PowerType::None;
    std::string PowerIcon;

    bool IsPower() const;
    Int2 Bounds() const;
    int CellCount() const;
};

// Shapes belong to the game data; pools, lookups and pieces share them. Null is a missing entry.
using ShapePtr = std::shared_ptr<const ShapeDefinition>;

} // namespace Kelvaro::Core
