/*
 * Tests the length, splits at the first "@", then checks the characters of both parts and the
 * labels of the domain.
 */
#include "Shared/EmailRule.h"

#include <algorithm>

namespace Shared {

namespace {

constexpr std::size_t MinLastLabel = 2;

// Takes an unsigned char because UTF-8 bytes from 0x80 up can be negative as plain char and would
// then count as blanks.
bool IsBlankOrControl(unsigned char c) { return c <= ' ' || c == 0x7f; }

bool HasOnlyAddressCharacters(std::string_view text)
{
    // Refusing "@" here is what rejects a second one, which the split leaves in the domain.
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '@' || IsBlankOrControl(static_cast<unsigned char>(c)); });
}

bool IsDottedDomain(std::string_view domain)
{
    std::size_t labels = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = domain.find('.', start);
        const std::string_view label = domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (label.empty()) {
            return false;
        }
        ++labels;
        if (dot == std::string_view::npos) {
            // "x.co" passes; "x.c" fails on its last label and "localhost" on its label count.
            return labels >= 2 && label.size() >= MinLastLabel;
        }
        start = dot + 1;
    }
}

} // namespace

bool EmailRule::Accepts(std::string_view address)
{
    if (address.empty() || address.size() > MaxLength) {
        return false;
    }
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0) {
        return false;
    }
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    return HasOnlyAddressCharacters(local) && HasOnlyAddressCharacters(domain) && IsDottedDomain(domain);
}

} // namespace Shared
