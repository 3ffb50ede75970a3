#include "Server/ReferralFunctions.h"

#include "Server/ApiError.h"
#include "Server/AuthStore.h"
#include "Server/FunctionRegistry.h"
#include "Server/Ledger.h"
#include "Server/Referrals.h"
#include "Shared/ReferrerCode.h"

namespace Server {

namespace {

nlohmann::json Refusal(const char* reason) { return {{"success", false}, {"reason", reason}}; }

// A refusal answers success false and changes nothing; only a first, valid referral is credited.
nlohmann::json RedeemReferral(CallContext& call, const Payload& payload)
{
    const std::string raw = payload.RequireString("referrer");
    if (raw.size() > ReferralFunctions::MaxReferrerLength) {
        throw ApiError::InvalidArgument("\"referrer\" is longer than 1024 characters");
    }
    const std::optional<std::string> inviter = Shared::ReferrerCode::InviterOf(raw);
    if (!inviter) {
        return Refusal("no referral code");
    }
    if (*inviter == call.uid) {
        return Refusal("self-referral");
    }
    if (!call.auth.HoldAccount(*inviter)) {
        return Refusal("unknown inviter");
    }
    if (!call.referrals.Record(call.uid, *inviter, call.nowMs)) {
        return Refusal("already redeemed");
    }
    // The client asks once per install, so a referral waiting for play is accepted, not refused.
    const bool paid = call.referrals.PayIfPlayed(call.uid, call.nowMs);
    return {{"success", true}, {"credited", paid ? Referrals::InviteeBonus : 0}, {"paysOnFirstPlay", !paid},
        {"newBalance", call.ledger.Read(call.uid).balance}};
}

} // namespace

void ReferralFunctions::Register(FunctionRegistry& registry, const char* region) { registry.Add(region, "redeemReferral", &RedeemReferral); }

} // namespace Server
