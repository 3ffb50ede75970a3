#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Percent-encoding of text for URL parts.
class Url {
public:
    // Keeps the unreserved characters (letters, digits, "-", ".", "_", "~") and writes every other
    // byte of the UTF-8 text as "%XX" (upper-case hex).
    static std::string Escape(std::string_view text);
    // Undoes Escape. A "%" not followed by two hex digits stays as it is; when the decoded bytes
    // are not valid UTF-8 the text is returned unchanged.
    static std::string Unescape(std::string_view text);
};

} // namespace Engine
