#include "Core/ShapePool.h"

#include "Core/Saturating.h"

namespace Kelvaro::Core {

ShapePool::ShapePool(std::span<const ShapePtr> shapes, std::optional<int> seed) : _rng(seed)
{
    for (const ShapePtr& shape : shapes) {
        if (!shape || shape->Weight < 1) {
            continue;
        }
        _all.push_back(shape);
        (shape->IsPower() ? _powers : _normal).push_back(shape);
    }
    _totalWeightAll = SumWeights(_all);
    _totalWeightNormal = SumWeights(_normal);
    _totalWeightPower = SumWeights(_powers);
}

ShapePtr ShapePool::PickAny()
{
    return PickFrom(_all, _totalWeightAll);
}

ShapePtr ShapePool::PickNormal()
{
    return PickFrom(_normal, _totalWeightNormal);
}

ShapePtr ShapePool::PickPower()
{
    return PickFrom(_powers, _totalWeightPower);
}

ShapePtr ShapePool::PickFrom(const std::vector<ShapePtr>& pool, int total)
{
    if (pool.empty() || total < 1) {
        return nullptr;
    }
    long long r = _rng.NextInt(total);
    for (const ShapePtr& shape : pool) {
        r -= shape->Weight;
        if (r < 0) {
            return shape;
        }
    }
    // Only reached when the weights were capped at the top of the int range.
    return pool.front();
}

// Capped at the int maximum, so absurd designer weights cannot wrap into a negative total.
int ShapePool::SumWeights(const std::vector<ShapePtr>& pool)
{
    int sum = 0;
    for (const ShapePtr& shape : pool) {
        sum = AddSaturated(sum, shape->Weight);
    }
    return sum;
}

} // namespace Kelvaro::Core
