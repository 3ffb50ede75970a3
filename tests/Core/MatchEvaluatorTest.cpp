/*
 * Checks how a list of reel symbol ids becomes a triple, a pair or no match, with the id "wild"
 * acting as a joker. One parameterised test runs each row of a truth table through the evaluator
 * and compares both the kind of match and the symbol it is credited to. The printer and the name
 * generator serve only to make a failing row readable. A separate test covers the comparison of
 * two single symbols.
 */
#include "Support/ReadableParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/MatchEvaluator.h"

using namespace Kelvaro::Core;

namespace {

struct MatchCase {
    std::vector<std::string> reels;
    MatchResult expected;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of MatchCase. An empty id is written as "none", since a blank would vanish from the output.
void PrintTo(const MatchCase& c, std::ostream* out)
{
    for (const std::string& reel : c.reels) {
        *out << (reel.empty() ? "none" : reel) << " ";
    }
    const char* kind = c.expected.Type == MatchType::Triple ? "triple" : c.expected.Type == MatchType::Pair ? "pair" : "no match";
    *out << "is " << kind << " " << c.expected.SymbolId;
}

class MatchTruthTable : public ::testing::TestWithParam<MatchCase> {};

MatchResult Triple(const char* id) { return {MatchType::Triple, id}; }
MatchResult Pair(const char* id) { return {MatchType::Pair, id}; }

} // namespace

TEST_P(MatchTruthTable, Check)
{
    const MatchCase& c = GetParam();
    const MatchResult result = MatchEvaluator::Check(c.reels);
    EXPECT_EQ(result.Type, c.expected.Type);
    EXPECT_EQ(result.SymbolId, c.expected.SymbolId);
}

// The joker pairs with the first ordinary id: {"B", "wild", "A"} gives a pair of B. Jokers beside
// an empty reel make nothing, the id is case-sensitive, and a list that is not three long never
// matches.
INSTANTIATE_TEST_SUITE_P(
    Reels, MatchTruthTable,
    ::testing::Values(MatchCase{{"A", "A", "A"}, Triple("A")}, MatchCase{{"A", "B", "A"}, Pair("A")},
                      MatchCase{{"B", "A", "A"}, Pair("A")}, MatchCase{{"A", "B", "C"}, MatchResult::None},
                      MatchCase{{"wild", "A", "A"}, Triple("A")}, MatchCase{{"wild", "wild", "A"}, Triple("A")},
                      MatchCase{{"wild", "wild", "wild"}, Triple("wild")}, MatchCase{{"wild", "A", "B"}, Pair("A")},
                      MatchCase{{"B", "wild", "A"}, Pair("B")}, MatchCase{{"A", "", "A"}, Pair("A")},
                      MatchCase{{"A", "", "wild"}, Pair("A")}, MatchCase{{"wild", "wild", ""}, MatchResult::None},
                      MatchCase{{"wild", "", ""}, MatchResult::None}, MatchCase{{"", "", ""}, MatchResult::None},
                      MatchCase{{"A", "A"}, MatchResult::None}, MatchCase{{"A", "A", "A", "A"}, MatchResult::None},
                      MatchCase{{}, MatchResult::None}, MatchCase{{"Wild", "A", "A"}, Pair("A")},
                      // First appearance decides a tie, not the order of the ids.
                      MatchCase{{"zeta", "wild", "alpha"}, Pair("zeta")}),
    TestSupport::ReadableParamName());

TEST(MatchEvaluatorTest, SymbolsMatchCountsTheJokerButNotEmptyIds)
{
    EXPECT_TRUE(MatchEvaluator::SymbolsMatch("wild", "wild"));
    EXPECT_TRUE(MatchEvaluator::SymbolsMatch("wild", "A"));
    EXPECT_TRUE(MatchEvaluator::SymbolsMatch("A", "wild"));
    EXPECT_TRUE(MatchEvaluator::SymbolsMatch("A", "A"));
    EXPECT_FALSE(MatchEvaluator::SymbolsMatch("A", "B"));
    // Two empty ids are equal strings, yet they are no match: an empty reel has no symbol to
    // share.
    EXPECT_FALSE(MatchEvaluator::SymbolsMatch("", ""));
    EXPECT_FALSE(MatchEvaluator::SymbolsMatch("A", ""));
    EXPECT_FALSE(MatchEvaluator::SymbolsMatch("wild", ""));
}
