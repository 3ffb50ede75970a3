#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Shared {

// The inviter named by an install referrer, a query text such as "utm_source=x&ref_abc". The game reads
// it to decide whether to ask the server, and the server to credit the referral, with this same rule:
// after query decoding ("+" a blank, "%XY" a byte; a broken escape stays as it is), the first
// "&"-piece that, trimmed, starts with "ref_" and has more after it names the inviter.
class ReferrerCode {
public:
    static constexpr std::string_view Prefix = "ref_";

    // The inviter's account id; none when no piece names one.
    static std::optional<std::string> InviterOf(std::string_view rawReferrer);

private:
    static std::string QueryDecoded(std::string_view text);
    static std::string_view Trimmed(std::string_view text);
};

} // namespace Shared
