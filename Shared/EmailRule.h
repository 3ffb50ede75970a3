#pragma once

#include <cstddef>
#include <string_view>

namespace Shared {

// The shape a gift card's delivery address must have. The game checks it before saving the
// address and the server before redeeming, with this same rule, so an address the game accepts is
// never refused later: one "@", a local part and a domain without blanks or control characters, the
// domain made of two or more dot-separated labels, none empty, the last of at least two characters.
// Not a full address grammar: enough to catch a slip.
class EmailRule {
public:
    // In bytes of UTF-8, the limit of an address in mail transport.
    static constexpr std::size_t MaxLength = 254;

    static bool Accepts(std::string_view address);
};

} // namespace Shared
