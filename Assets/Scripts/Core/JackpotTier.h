#pragma once

#include "Core/EnumNames.h"

namespace Kelvaro::Core {

// The four progressive jackpot meters. Not the shape tier Tier.
enum class JackpotTier {
    Mini = 0,
    Minor = 1,
    Major = 2,
    Grand = 3,
};

inline constexpr std::array<std::string_view, 4> JackpotTierNames{
    "Mini",
    "Minor",
    "Major",
    "Grand",
};

constexpr std::string_view ToString(JackpotTier value) { return EnumName(JackpotTierNames, value); }

} // namespace Kelvaro::Core
