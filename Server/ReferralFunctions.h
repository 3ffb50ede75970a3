#pragma once

#include <cstddef>

namespace Server {

class FunctionRegistry;

// "redeemReferral": an invited install names its inviter once; both accounts get a bonus once the
// invitee has played (Referrals).
class ReferralFunctions {
public:
    static constexpr std::size_t MaxReferrerLength = 1024;

    static void Register(FunctionRegistry& registry, const char* region);
};

} // namespace Server
