/*
 * Pins the hash to fixed reference values, in unsigned and signed form, at run time and at compile
 * time.
 */
#include "Engine/Text/StableHash.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Engine::StableHash;

// Published FNV-1a test vectors: the values must never change, as stored choices depend on them.
TEST(StableHashTest, MatchesTheFnv1aReferenceValues)
{
    const std::pair<const char*, std::uint32_t> vectors[] = {
        {"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}, {"chongo was here!\n", 0xd49930d5u},
    };
    for (const auto& [text, expected] : vectors) {
        EXPECT_EQ(StableHash::Unsigned(text), expected) << text;
    }
}

TEST(StableHashTest, IsSignedCaseSensitiveAndReadsUtf8Bytes)
{
    // The signed result keeps the same 32 bits: 0x811c9dc5 is 2166136261, and 2166136261 -
    // 4294967296 = -2128831035.
    EXPECT_EQ(StableHash::Of(""), static_cast<std::int32_t>(-2128831035));
    // 0xbf9cf968 has its top bit set, so callers must be ready for negative hashes.
    EXPECT_LT(StableHash::Of("foobar"), 0);
    EXPECT_NE(StableHash::Of("L3"), StableHash::Of("l3"));
    EXPECT_EQ(StableHash::Of("\xc3\xa9"), static_cast<std::int32_t>(StableHash::Unsigned("\xc3\xa9")));
    static_assert(StableHash::Of("a") == static_cast<std::int32_t>(0xe40c292cu), "usable at compile time");
}

} // namespace
