#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// UTF-8 text helpers shared by the text, URL and preference code.
class Utf8 {
public:
    // True for well-formed UTF-8: no stray or missing continuation bytes, overlong forms,
    // surrogates or code points past U+10FFFF.
    static bool IsValid(std::string_view text);

    // Decodes one code point at offset and advances it; a malformed sequence yields U+FFFD and
    // skips one byte.
    static char32_t Next(std::string_view text, std::size_t& offset);

    static void Append(std::string& text, char32_t codePoint);
};

} // namespace Engine
