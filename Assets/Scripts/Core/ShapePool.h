#pragma once

#include <optional>
#include <span>
#include <vector>

#include "Core/SeededRandom.h"
#include "Core/ShapeDefinition.h"

namespace Kelvaro::Core {

// Weighted random picks over all pooled shapes, the normal ones and the power ones.
class ShapePool {
public:
    // Missing entries and weights below 1 are left out; a shape listed twice is pooled twice.
    explicit ShapePool(std::span<const ShapePtr> shapes, std::optional<int> seed = std::nullopt);

    ShapePtr PickAny();
    ShapePtr PickNormal();
    ShapePtr PickPower();

private:
    std::vector<ShapePtr> _all;
    std::vector<ShapePtr> _normal;
    std::vector<ShapePtr> _powers;
    int _totalWeightAll = 0;
    int _totalWeightNormal = 0;
    int _totalWeightPower = 0;
    SeededRandom _rng;

    ShapePtr PickFrom(const std::vector<ShapePtr>& pool, int total);
    static int SumWeights(const std::vector<ShapePtr>& pool);
};

} // namespace Kelvaro::Core
