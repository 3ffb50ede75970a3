/*
 * Answers queries by shape id and payout tier from hash tables built from the public lists on
 * first use, and picks levels straight from their list by cycling.
 */
#include "Core/GameData.h"

#include <cstdint>

namespace Kelvaro::Core {

void GameData::BuildLookups() const
{
    // Replaces an earlier table with an empty one, so a rebuild also drops entries that have left
    // the list.
    _shapeById.emplace();
    _shapeById->reserve(Shapes.size());
    for (const ShapePtr& shape : Shapes) {
        if (shape && !shape->Id.empty()) {
            (*_shapeById)[shape->Id] = shape;
        }
    }
    _payoutByTier.emplace();
    _payoutByTier->reserve(TierPayouts.size());
    for (const TierPayout& payout : TierPayouts) {
        (*_payoutByTier)[payout.Tier] = payout;
    }
}

ShapePtr GameData::GetShape(const std::string& id) const
{
    if (!_shapeById) {
        BuildLookups();
    }
    auto found = _shapeById->find(id);
    return found == _shapeById->end() ? nullptr : found->second;
}

std::optional<TierPayout> GameData::GetPayout(Core::Tier tier) const
{
    if (!_payoutByTier) {
        BuildLookups();
    }
    auto found = _payoutByTier->find(tier);
    return found == _payoutByTier->end() ? std::nullopt : std::optional<TierPayout>(found->second);
}

LevelPtr GameData::GetLevel(int oneBasedIndex) const
{
    if (Levels.empty()) {
        return nullptr;
    }
    // In 64 bits, so the lowest int cannot overflow on the way to its remainder.
    const auto count = static_cast<std::int64_t>(Levels.size());
    // With 3 levels, number 4 gives (4 - 1) % 3 = 0, the first again; number 0 gives -1, which the
    // next line raises to 0.
    const std::int64_t index = (static_cast<std::int64_t>(oneBasedIndex) - 1) % count;
    return Levels[static_cast<std::size_t>(index < 0 ? 0 : index)];
}

} // namespace Kelvaro::Core
