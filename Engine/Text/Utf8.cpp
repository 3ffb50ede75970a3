/*
 * Decodes, checks and encodes UTF-8 one code point at a time. Next does the decoding and signals
 * failure by returning U+FFFD after moving a single byte; IsValid walks the text with it and
 * depends on that step size. Append is the reverse direction.
 */
#include "Engine/Text/Utf8.h"

namespace Engine {

namespace {

constexpr char32_t Replacement = U'\uFFFD';

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence a lead byte starts, or 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could start only overlong forms, and leads above 0xF4 only values past
    // U+10FFFF, so they are refused here.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

char32_t LeadBits(unsigned char lead, std::size_t length)
{
    // Indexed by sequence length; slot 0 is a filler, because Next returns before calling this
    // with length 0.
    static constexpr unsigned char masks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    return lead & masks[length];
}

bool InRangeFor(char32_t codePoint, std::size_t length)
{
    // The smallest value that needs each length. E0 80 80 decodes to 0, below 0x800, and is
    // refused as overlong.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint >= smallest[length] && codePoint <= 0x10FFFF && !surrogate;
}

} // namespace

// The offset must be inside the text. E2 82 AC starts with 0x02, grows to 0x82 and ends as U+20AC.
char32_t Utf8::Next(std::string_view text, std::size_t& offset)
{
    const auto lead = static_cast<unsigned char>(text[offset]);
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || offset + length > text.size()) {
        ++offset;
        return Replacement;
    }
    char32_t codePoint = LeadBits(lead, length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(byte)) {
            // Moving one byte rather than the whole length keeps what follows: in C3 41 the 'A' is
            // still decoded next.
            ++offset;
            return Replacement;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    if (!InRangeFor(codePoint, length)) {
        ++offset;
        return Replacement;
    }
    offset += length;
    return codePoint;
}

bool Utf8::IsValid(std::string_view text)
{
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t start = offset;
        const char32_t codePoint = Next(text, offset);
        // A real U+FFFD in the text is three bytes long; a decoding failure advances by one.
        if (codePoint == Replacement && offset - start == 1) {
            return false;
        }
    }
    return true;
}

// Does not check the code point: a surrogate would be written as three bytes that IsValid refuses.
// U+00E9 becomes C3 A9.
void Utf8::Append(std::string& text, char32_t codePoint)
{
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace Engine
