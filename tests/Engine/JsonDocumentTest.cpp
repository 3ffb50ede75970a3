/*
 * Runs texts through JsonDocument::Parse and checks both the result and the error for nesting
 * depth and syntax.
 */
#include "Engine/Storage/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::JsonDocument;

// Nested(2) gives [[0]].
std::string Nested(int depth, const std::string& inner = "0")
{
    return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonDocument, DepthIsLimitedOutsideStringsOnly)
{
    struct Case {
        const char* name;
        std::string text;
        bool parses;
        const char* error;
    };
    // The unclosed-looking run of 100 braces isn't valid JSON either, yet the depth error is
    // expected, so depth is judged before syntax. In the string case the escaped quote must not
    // end the string, or the braces after it would count as nesting.
    const std::vector<Case> cases = {
        {"at the limit", Nested(JsonDocument::MaxDepth), true, ""},
        {"one past the limit", Nested(JsonDocument::MaxDepth + 1), false, "nested deeper than 64 levels"},
        {"300,000 levels in a field", R"({"a": )" + Nested(300000) + "}", false, "nested deeper than 64 levels"},
        {"deep objects", std::string(100, '{') + std::string(100, '}'), false, "nested deeper than 64 levels"},
        {"brackets inside strings", R"({"a": ")" + std::string(1000, '[') + R"(\"{{{{"})", true, ""},
        {"not JSON", "{ not json", false, "not valid JSON"},
        {"empty text", "", false, "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts non-empty so that a successful Parse must clear it.
        std::string error = "stale";
        const std::optional<nlohmann::json> document = JsonDocument::Parse(c.text, error);
        EXPECT_EQ(document.has_value(), c.parses);
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
