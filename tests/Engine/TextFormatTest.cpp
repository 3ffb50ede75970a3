/*
 * Checks composite formatting, digit grouping, case mapping and UTF-16 length counting against
 * literal expected text. Most of it is table driven, with the format or input printed on failure.
 * The current culture is shared state that the formatting calls read, so tests that change it rely
 * on the fixture to put the invariant one back.
 */
#include "Engine/Text/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::FormatArg;
using Engine::NumberCulture;
using Engine::TextFormat;

class TextFormatTest : public ::testing::Test {
protected:
    // Runs after failed tests too, so a changed separator cannot leak into later expectations.
    void TearDown() override { TextFormat::SetCurrentCulture(NumberCulture::Invariant()); }
};

struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST_F(TextFormatTest, CompositeFormats)
{
    // Halves round away from zero: 1234.5 gives 1,235, -2.5 gives -3 and 2.25 with one decimal
    // gives 2.3. A negative that rounds to zero keeps its sign, as in -0.0. The smallest 64-bit
    // integer is listed because its magnitude does not fit the signed type, so negating it would
    // overflow. 0.1f must print as a float, since widening it to double would expose extra digits.
    const std::vector<FormatCase> cases = {
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {-1234567}, "-1,234,567"},
        {"{0:N0}", {999}, "999"},
        {"{0:N0}", {-1000}, "-1,000"},
        {"{0:N0}", {0}, "0"},
        {"{0:N0}", {std::numeric_limits<std::int64_t>::min()}, "-9,223,372,036,854,775,808"},
        {"{0:N0}", {std::numeric_limits<std::uint64_t>::max()}, "18,446,744,073,709,551,615"},
        {"{0}", {std::numeric_limits<std::int64_t>::max()}, "9223372036854775807"},
        {"{0:N0}", {1234.5}, "1,235"},
        {"{0:N0}", {-2.5}, "-3"},
        {"{0:N2}", {1234}, "1,234.00"},
        {"{0:F1}", {2.25}, "2.3"},
        {"{0:F1}", {-0.04}, "-0.0"},
        {"{0:F2}", {0.03}, "0.03"},
        {"{0:F0}", {0.5f}, "1"},
        {"{0:0.0}", {3.14159f}, "3.1"},
        {"{0:0}", {7.6}, "8"},
        {"{0:D3}", {7}, "007"},
        {"{0}", {1.5f}, "1.5"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {-3}, "-3"},
        {"{0} {1}", {true, false}, "True False"},
        {"[LB] Fetch OK · type={0} · friends={1} · attempt={2}", {"weekly", false, 2}, "[LB] Fetch OK · type=weekly · friends=False · attempt=2"},
        {"have {1:N0}, need {0:N0}", {25000, 1200}, "have 1,200, need 25,000"},
        {"{0:F1}s · {1}", {12.345f, "boot"}, "12.3s · boot"},
        {"{{0}} {0}", {5}, "{0} 5"},
        {"no holes", {}, "no holes"},
        {"{0:N0}", {std::string("text ignores specs")}, "text ignores specs"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(TextFormat::FormatList(c.format, c.args), c.expected) << c.format;
    }
    EXPECT_EQ(TextFormat::Format("+{0} tokens · total={1}", 5, std::int64_t{1'000'000}), "+5 tokens · total=1000000");
}

TEST_F(TextFormatTest, MistakesInTheFormatThrow)
{
    // In order: an index past the one argument, an unclosed hole, a stray brace, a name for an
    // index, an empty hole, an unknown specifier, and D applied to 1.5, which is not an integer.
    for (const char* format : {"{1}", "{0", "}", "{x}", "{}", "{0:Q}", "{0:D2}"}) {
        EXPECT_THROW(TextFormat::FormatList(format, {1.5}), std::invalid_argument) << format;
    }
}

TEST_F(TextFormatTest, CurrentCultureChangesSeparatorsButNotInvariantGrouping)
{
    // The group separator comes first, then the decimal one.
    TextFormat::SetCurrentCulture({".", ","});
    EXPECT_EQ(TextFormat::Format("{0:N0}", 1234567), "1.234.567");
    EXPECT_EQ(TextFormat::Format("{0:F2}", 0.03), "0,03");
    EXPECT_EQ(TextFormat::Format("{0}", 1.5), "1,5");
    EXPECT_EQ(TextFormat::GroupDigits(-9876543), "-9.876.543");
    EXPECT_EQ(TextFormat::GroupDigitsInvariant(-9876543), "-9,876,543");
}

TEST_F(TextFormatTest, CaseMappingCoversLatinGreekAndCyrillicAndLeavesTheRest)
{
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    // The lower column is made from the upper one, so it need not equal the input: final ς becomes
    // Σ and then σ. ß stays as it is when upper-cased.
    const Case cases[] = {
        {"Mini combo", "MINI COMBO", "mini combo"},
        {"éàüçñøÿ", "ÉÀÜÇÑØŸ", "éàüçñøÿ"},
        {"straße", "STRAßE", "straße"},
        {"łódź", "ŁÓDŹ", "łódź"},
        {"σοφός", "ΣΟΦΌΣ", "σοφόσ"},
        {"привет", "ПРИВЕТ", "привет"},
        {"⚡ 3× 💎", "⚡ 3× 💎", "⚡ 3× 💎"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFormat::ToUpperInvariant(c.text), c.upper) << c.text;
        EXPECT_EQ(TextFormat::ToLowerInvariant(c.upper), c.lower) << c.text;
        EXPECT_EQ(TextFormat::ToUpper(c.text), c.upper) << c.text;
    }
    // 0xFF cannot occur in UTF-8; it passes through unchanged and the letters around it are still
    // mapped.
    EXPECT_EQ(TextFormat::ToUpperInvariant("a\xFFz"), "A\xFFZ");
}

TEST_F(TextFormatTest, Utf16LengthCountsSurrogatePairsTwice)
{
    EXPECT_EQ(TextFormat::Utf16Length(""), 0u);
    EXPECT_EQ(TextFormat::Utf16Length("Hello"), 5u);
    // Five UTF-8 bytes, but both characters lie below U+10000, so each takes one UTF-16 unit.
    EXPECT_EQ(TextFormat::Utf16Length("é⚡"), 2u);
    // The gem lies above U+FFFF and needs two units, plus one for x.
    EXPECT_EQ(TextFormat::Utf16Length("💎x"), 3u);
    // Each invalid byte counts as one unit.
    EXPECT_EQ(TextFormat::Utf16Length("\xFF\xFE"), 2u);
}

} // namespace
