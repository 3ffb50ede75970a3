/*
 * Checks percent-encoding of UTF-8 text both ways, including input that cannot be decoded and must
 * come back as it was.
 */
#include "Engine/Text/Url.h"

#include <gtest/gtest.h>

namespace {

using Engine::Url;

TEST(Url, EscapeKeepsUnreservedAndEncodesUtf8Bytes)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"ref_AbC123", "ref_AbC123"},
        {"-._~", "-._~"},
        {"a b", "a%20b"},
        {"a+b&c=d/e?f#g%", "a%2Bb%26c%3Dd%2Fe%3Ff%23g%25"},
        {"ü⚡", "%C3%BC%E2%9A%A1"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Url::Escape(c.text), c.escaped) << c.text;
        EXPECT_EQ(Url::Unescape(c.escaped), c.text) << c.escaped;
    }
}

TEST(Url, UnescapeLeavesWhatItCannotDecode)
{
    EXPECT_EQ(Url::Unescape("%c3%bc"), "ü");
    EXPECT_EQ(Url::Unescape("100%"), "100%");
    EXPECT_EQ(Url::Unescape("%zz%4"), "%zz%4");
    EXPECT_EQ(Url::Unescape("a+b"), "a+b");
    // %FF is not valid UTF-8, so the whole text is returned untouched, even the %20 that could be
    // decoded alone.
    EXPECT_EQ(Url::Unescape("bad%FFbyte%20"), "bad%FFbyte%20");
}

} // namespace
