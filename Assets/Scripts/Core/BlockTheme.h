#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
// Only held here: Core carries the theme's pictures for the views without drawing them.
class Sprite;
} // namespace Engine

namespace Kelvaro::Core {

// A block theme asset: the block sprites that replace the flat block colours, a preview for the shop, and a
// price. A positive coin price makes the theme coin-priced whatever the gem price; a positive gem price
// alone makes it gem-priced; neither makes it free.
struct BlockTheme {
    enum class PriceTier { Free = 0, Coins = 1, Gems = 2 };

    using SpritePtr = std::shared_ptr<const Engine::Sprite>;

    std::string Id;
    std::string DisplayName;
    // In colour-bucket order (red, orange, gold, green, cyan, blue, purple, pink) when a theme has eight;
    // an entry may be none.
    std::vector<SpritePtr> Blocks;
    SpritePtr Preview;
    std::int32_t GemsCost = 0;
    std::int32_t CoinsCost = 0;

    PriceTier Tier() const;
    bool IsFree() const { return Tier() == PriceTier::Free; }
    // The price of the theme's tier (for a free theme its gem price, zero or below).
    std::int32_t EffectivePrice() const;

    // Theme ids compare ordinally ignoring case: equal when equal after upper-casing.
    static bool IdsEqual(std::string_view a, std::string_view b);
    // Catalogue order: free, then coin-priced, then gem-priced themes, cheaper first, then by id ignoring
    // case; absent themes last. Negative when a comes first.
    static int CompareForCatalogue(const BlockTheme* a, const BlockTheme* b);
};

} // namespace Kelvaro::Core
