/*
 * Measures nesting with one flat pass over the raw text and only then hands it to the parser, so
 * over-deep input never becomes a document tree.
 */
#include "Engine/Storage/JsonDocument.h"

namespace Engine {

namespace {

// Counts open arrays and objects outside strings. Exact for valid JSON; for anything else the
// parser fails on its own.
bool NestsDeeperThan(std::string_view text, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                // In "a\"[" the backslash makes the next quote part of the string, so the bracket
                // after it is not counted.
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64, the 64th open bracket passes and the 65th ends the scan.
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

std::optional<nlohmann::json> JsonDocument::Parse(std::string_view text, std::string& error)
{
    if (NestsDeeperThan(text, MaxDepth)) {
        error = "nested deeper than " + std::to_string(MaxDepth) + " levels";
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    error.clear();
    return document;
}

} // namespace Engine
