/*
 * Runs a table of colours through the palette's classifier, whose rules are tried in order until
 * one holds. Several rows sit right on a threshold or satisfy two rules, so a changed comparison
 * or a swapped pair of rules shows up. Each row is looked up opaque and fully clear, because alpha
 * must not affect the bucket.
 */
#include "Core/ColorPalette.h"

#include <gtest/gtest.h>

namespace {

using Kelvaro::Core::ColorPalette;
using Bucket = ColorPalette::Bucket;

struct BucketCase {
    float r, g, b;
    Bucket bucket;
    const char* why;
};

TEST(ColorPaletteTest, EachColourFallsIntoTheBucketOfTheFirstRuleThatHolds)
{
    const BucketCase cases[] = {
        {1.0f, 1.0f, 1.0f, Bucket::Gold, "white, rule 1"},
        {0.9f, 0.95f, 0.95f, Bucket::Green, "r at 0.9 is not above it; the g-b tie goes to green"},
        {1.0f, 0.0f, 0.0f, Bucket::Red, "rule 3"},
        {1.0f, 0.5f, 0.0f, Bucket::Orange, "rule 4"},
        {1.0f, 0.36f, 0.1f, Bucket::Red, "rule 3 before rule 4"},
        {1.0f, 0.55f, 0.0f, Bucket::Gold, "g at 0.55 is not below it: rule 5"},
        {0.0f, 1.0f, 1.0f, Bucket::Cyan, "rule 6"},
        {0.19f, 0.61f, 0.7f, Bucket::Blue, "b at 0.7 is neither above nor below it; g below b"},
        {0.0f, 1.0f, 0.0f, Bucket::Green, "rule 7"},
        {0.5f, 0.0f, 1.0f, Bucket::Purple, "rule 8"},
        {0.2f, 0.5f, 1.0f, Bucket::Blue, "rule 9"},
        {0.0f, 0.0f, 1.0f, Bucket::Blue, "rule 12"},
        {1.0f, 0.3f, 0.6f, Bucket::Pink, "rule 2"},
        {0.5f, 0.5f, 0.5f, Bucket::Red, "grey: rule 10"},
        {0.0f, 0.0f, 0.0f, Bucket::Red, "black: rule 10"},
        {0.3f, 0.5f, 0.5f, Bucket::Green, "rule 11"},
    };
    for (const BucketCase& c : cases) {
        // The lookup returns a plain number, so the enumerators' values must stay equal to the
        // palette's indices.
        EXPECT_EQ(ColorPalette::IndexOf({c.r, c.g, c.b, 1.0f}), static_cast<int>(c.bucket)) << c.why;
        EXPECT_EQ(ColorPalette::IndexOf({c.r, c.g, c.b, 0.0f}), static_cast<int>(c.bucket)) << c.why << ", clear";
    }
}

} // namespace
