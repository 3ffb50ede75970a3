#pragma once

#include <span>
#include <string>
#include <string_view>

#include "Core/MatchResult.h"

namespace Kelvaro::Core {

// Pairs and triples of the three reels, with "wild" standing in for any symbol. Ids compare exactly.
class MatchEvaluator {
public:
    static constexpr std::string_view WildId = "wild";

    // Anything but exactly three ids is no match; empty ids are neither symbols nor jokers.
    static MatchResult Check(std::span<const std::string> symbolIds);
    static bool SymbolsMatch(std::string_view a, std::string_view b);
};

} // namespace Kelvaro::Core
