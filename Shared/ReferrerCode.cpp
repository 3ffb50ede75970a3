/*
 * Decodes the whole referrer first and splits it afterwards, so an escaped "&" (%26) separates
 * pieces just as a plain one does.
 */
#include "Shared/ReferrerCode.h"

namespace Shared {

namespace {

constexpr std::string_view Blanks = " \t\r\n";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

} // namespace

std::optional<std::string> ReferrerCode::InviterOf(std::string_view rawReferrer)
{
    const std::string decoded = QueryDecoded(rawReferrer);
    std::string_view rest = decoded;
    for (;;) {
        const std::size_t end = rest.find('&');
        // Without a further "&", end is npos and substr takes all that is left.
        const std::string_view piece = Trimmed(rest.substr(0, end));
        if (piece.size() > Prefix.size() && piece.starts_with(Prefix)) {
            const std::string_view uid = Trimmed(piece.substr(Prefix.size()));
            if (!uid.empty()) {
                // Copied out, because the view points into the local decoded text.
                return std::string(uid);
            }
        }
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        rest.remove_prefix(end + 1);
    }
}

std::string ReferrerCode::QueryDecoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie within the text: "%41" gives 4 * 16 + 1 = 65, "A", while a final
        // "%4" keeps its percent sign and the "4" follows as an ordinary character.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::string_view ReferrerCode::Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // For " ab " first is 1 and the last non-blank is 2, so the length is 2.
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

} // namespace Shared
