/*
 * Percent-encodes text byte by byte and decodes it again. Both directions work on raw bytes, so a
 * multi-byte character becomes several "%XX" groups, and Unescape can judge UTF-8 validity only
 * once the whole text is decoded.
 */
#include "Engine/Text/Url.h"

#include "Engine/Text/Utf8.h"

namespace Engine {

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
}

// Returns -1 for a non-hex character, which Unescape uses to leave the "%" alone.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::string Url::Escape(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        // Unsigned, so that bytes from 0x80 up index the hex table correctly: 0xC3 gives "%C3".
        const auto byte = static_cast<unsigned char>(character);
        if (IsUnreserved(byte)) {
            escaped += character;
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

std::string Url::Unescape(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test comes first, so a cut-off "%4" at the end is copied without reading past
        // the text.
        const int high = (text[i] == '%' && i + 2 < text.size()) ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return Utf8::IsValid(decoded) ? decoded : std::string(text);
}

} // namespace Engine
