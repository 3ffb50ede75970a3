/*
 * Derives a theme's tier and price from its two costs and orders themes by them for the catalogue.
 */
#include "Core/BlockTheme.h"

#include "Engine/Text/TextFormat.h"

namespace Kelvaro::Core {

namespace {

template <typename T>
int Compare(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

BlockTheme::PriceTier BlockTheme::Tier() const
{
    // Coins are tested first: 100 coins and 50 gems make a coin theme priced at 100.
    if (CoinsCost > 0) {
        return PriceTier::Coins;
    }
    return GemsCost > 0 ? PriceTier::Gems : PriceTier::Free;
}

std::int32_t BlockTheme::EffectivePrice() const
{
    return Tier() == PriceTier::Coins ? CoinsCost : GemsCost;
}

bool BlockTheme::IdsEqual(std::string_view a, std::string_view b)
{
    return Engine::TextFormat::ToUpperInvariant(a) == Engine::TextFormat::ToUpperInvariant(b);
}

int BlockTheme::CompareForCatalogue(const BlockTheme* a, const BlockTheme* b)
{
    if (a == nullptr || b == nullptr) {
        // True sorts after false, so a single null goes last and two nulls are equal.
        return Compare(a == nullptr, b == nullptr);
    }
    // Relies on the enum's values: Free 0, Coins 1, Gems 2.
    if (const int byTier = Compare(static_cast<int>(a->Tier()), static_cast<int>(b->Tier()))) {
        return byTier;
    }
    if (const int byPrice = Compare(a->EffectivePrice(), b->EffectivePrice())) {
        return byPrice;
    }
    // Upper-cased UTF-8 compares bytewise in code-point order; a prefix sorts first.
    return Compare(Engine::TextFormat::ToUpperInvariant(a->Id), Engine::TextFormat::ToUpperInvariant(b->Id));
}

} // namespace Kelvaro::Core
