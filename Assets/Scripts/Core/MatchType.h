#pragma once

#include "Core/EnumNames.h"

namespace Kelvaro::Core {

// Kind of reel match; jokers count for any symbol.
enum class MatchType {
    None = 0,
    Pair = 1,
    Triple = 2,
};

inline constexpr std::array<std::string_view, 3> MatchTypeNames{
    "None",
    "Pair",
    "Triple",
};

constexpr std::string_view ToString(MatchType value) { return EnumName(MatchTypeNames, value); }

} // namespace Kelvaro::Core
