#pragma once

#include "Core/EnumNames.h"

namespace Kelvaro::Core {

// Payout class of a shape; the names are display text too. Not the jackpot meter's JackpotTier.
enum class Tier {
    Mini = 0,
    Minor = 1,
    Major = 2,
    Mega = 3,
    Grand = 4,
    Wild = 5,
    Bomb = 6,
    Gold = 7,
    Rainbow = 8,
    Zap = 9,
};

inline constexpr std::array<std::string_view, 10> TierNames{
    "Mini",
    "Minor",
    "Major",
    "Mega",
    "Grand",
    "Wild",
    "Bomb",
    "Gold",
    "Rainbow",
    "Zap",
};

constexpr std::string_view ToString(Tier value) { return EnumName(TierNames, value); }

} // namespace Kelvaro::Core
