/*
 * Tallies the symbols on the three reels and lets the wilds join the strongest tally, which then
 * decides between a triple, a pair and nothing. A separate test tells whether two single ids go
 * together under the same rules for wild and empty ids.
 */
#include "Core/MatchEvaluator.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Kelvaro::Core {

MatchResult MatchEvaluator::Check(std::span<const std::string> symbolIds)
{
    if (symbolIds.size() != 3) {
        return MatchResult::None;
    }
    int wilds = 0;
    // Kept in first-appearance order: on equal totals the symbol on the lowest reel wins.
    std::vector<std::pair<std::string_view, int>> counts;
    for (const std::string& id : symbolIds) {
        if (id.empty()) {
            continue;
        }
        if (id == WildId) {
            ++wilds;
            continue;
        }
        auto entry = std::find_if(counts.begin(), counts.end(), [&](const auto& count) { return count.first == id; });
        if (entry == counts.end()) {
            counts.emplace_back(id, 1);
        } else {
            ++entry->second;
        }
    }
    // Three wilds leave no symbol in the tally, so they must be settled here or they would end as
    // no match.
    if (wilds == 3) {
        return {MatchType::Triple, std::string(WildId)};
    }
    int best = 0;
    std::string_view bestId;
    for (const auto& [id, count] : counts) {
        // The strict comparison keeps the earlier symbol on a tie: wild, A, B gives both A and B a
        // total of 2, and the pair goes to A.
        if (count + wilds > best) {
            best = count + wilds;
            bestId = id;
        }
    }
    if (best >= 3) {
        return {MatchType::Triple, std::string(bestId)};
    }
    // An empty reel does not rule out a pair: a wild, an empty id and A total 2 for A. Two wilds
    // and an empty id have no symbol to join and give no match.
    if (best == 2) {
        return {MatchType::Pair, std::string(bestId)};
    }
    return MatchResult::None;
}

bool MatchEvaluator::SymbolsMatch(std::string_view a, std::string_view b)
{
    // Tested first, so that even a wild does not match an empty id.
    if (a.empty() || b.empty()) {
        return false;
    }
    return a == b || a == WildId || b == WildId;
}

} // namespace Kelvaro::Core
