/*
 * Pins down how a Value from a backend reply turns into an integer: what is rounded or parsed, and
 * what throws. The cases are plain tables, each entry converted on its own and named in the
 * failure message.
 */
#include <gtest/gtest.h>

#include "Platform/Backend/Value.h"

#include <cstdint>
#include <limits>

using Platform::Backend::Value;

namespace {

TEST(ValueConversionTest, RepliesConvertToIntegersLikeTheServerMeansThem)
{
    struct Case {
        const char* name;
        Value value;
        std::int32_t expected;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
    const Case cases[] = {
        {"none", Value(), 0},
        {"integer", Value(42), 42},
        {"half rounds to even, down", Value(2.5), 2},
        {"half rounds to even, up", Value(3.5), 4},
        {"negative half", Value(-2.5), -2},
        {"float", Value(1234.6), 1235},
        {"true", Value(true), 1},
        {"false", Value(false), 0},
        {"text with blanks and sign", Value("  -7 "), -7},
        {"text with plus", Value("+12"), 12},
        {"lowest", Value(std::int64_t{std::numeric_limits<std::int32_t>::min()}), std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToInt32(), c.expected) << c.name;
    }
}

TEST(ValueConversionTest, WhatIsNoIntegerOrDoesNotFitFails)
{
    // 1 << 31 is 2147483648, one more than an int32 holds. "12.5" fails as text although the
    // number 2.5 is rounded.
    const Value failures[] = {
        Value(std::int64_t{1} << 31), Value(3e9), Value("abc"), Value("1 2"), Value("12.5"), Value(""), Value("+-5"), Value("-+5"), Value("++5"),
        Value(Value::List{Value(1)}), Value(Value::Map{{"a", 1}}), Value(std::numeric_limits<double>::quiet_NaN()),
    };
    for (const Value& value : failures) {
        EXPECT_THROW(value.ToInt32(), std::exception) << value.ToText();
    }
    EXPECT_EQ(Value(std::int64_t{5'000'000'000}).ToInt64(), 5'000'000'000);
    // 1e19 lies above the int64 maximum of about 9.22e18, so the wider conversion has a limit too.
    EXPECT_THROW(Value(1e19).ToInt64(), std::exception);
}

} // namespace
