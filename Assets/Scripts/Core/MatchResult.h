#pragma once

#include <string>

#include "Core/MatchType.h"

namespace Kelvaro::Core {

// Outcome of one reel match: its kind and the winning symbol ("wild" only for three jokers).
class MatchResult {
public:
    MatchType Type = MatchType::None;
    std::string SymbolId;

    static const MatchResult None;

    bool operator==(const MatchResult&) const = default;
};

} // namespace Kelvaro::Core
