/*
 * Checks that a seed decides the draws that follow it, that integer ranges leave out their upper
 * end and that float ranges stay within both ends. The generator is reached through static calls
 * and keeps its state between them, so each test seeds it first and does not depend on draws made
 * by earlier tests.
 */
#include "Engine/Base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using Engine::Random;

std::vector<int> Draws(int count)
{
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(Random::Range(0, 1000));
    }
    return draws;
}

TEST(Random, SameSeedRepeatsTheSequence)
{
    Random::InitState(1234);
    const std::vector<int> first = Draws(20);
    Random::InitState(1234);
    EXPECT_EQ(Draws(20), first);
    Random::InitState(1235);
    EXPECT_NE(Draws(20), first);
}

TEST(Random, IntRangeExcludesItsUpperBound)
{
    Random::InitState(7);
    std::set<int> seen;
    // With 2000 draws over five values a gap is practically impossible, so the set shows both that
    // 3 is left out and that -2 to 2 are all reachable.
    for (int i = 0; i < 2000; ++i) {
        seen.insert(Random::Range(-2, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 1), 5);
    // The span from INT_MIN to INT_MAX is wider than an int can hold.
    const int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(Random, FloatRangeStaysWithinBothBounds)
{
    Random::InitState(9);
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Range(-1.5f, 2.5f);
        EXPECT_GE(value, -1.5f);
        EXPECT_LE(value, 2.5f);
        const float unit = Random::Value();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LE(unit, 1.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

} // namespace
