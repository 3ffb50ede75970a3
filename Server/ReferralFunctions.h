#pragma once

#include <optional>
#include <string>

namespace Server {

class FunctionRegistry;

// "redeemReferral": an invited install names its inviter once; both accounts get a bonus once the
// invitee has played (Referrals).
class ReferralFunctions {
public:
    static constexpr std::size_t MaxReferrerLength = 1024;

    static void Register(FunctionRegistry& registry, const char* region);

    // The inviter's account id in a raw install referrer: behind "ref_" in the first trimmed,
    // URL-decoded "&"-part that starts with it and has more; none otherwise.
    static std::optional<std::string> InviterOf(const std::string& rawReferrer);
};

} // namespace Server
