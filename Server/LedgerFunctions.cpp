#include "Server/LedgerFunctions.h"

#include "Server/ApiError.h"
#include "Server/Earns.h"
#include "Server/FunctionRegistry.h"
#include "Server/Ledger.h"
#include "Server/Referrals.h"
#include "Server/ServerConfig.h"

#include <array>
#include <cctype>
#include <string_view>

namespace Server {

namespace {

struct EarnRule {
    std::string_view reason;
    std::int64_t amount;
    std::int64_t dailyCap;
    // Paid for playing a game (not for opening the game or watching an ad): the first such earn
    // lets the account's referral pay.
    bool byPlay = false;
};

// The server's own amounts; the client's must match. Mission and level-up caps sit far above
// what an honest day of play reaches and only stop a scripted flood. The daily features pay once a
// UTC day each (the streak's day-7 tokens, the mystery box's token prize) and three quests a day.
constexpr std::array EarnRules = {
    EarnRule{"daily_login", 50, 1},
    EarnRule{"session_5min", 25, 12, true},
    EarnRule{"mission", 100, 200, true},
    EarnRule{"level_up", 200, 200, true},
    EarnRule{"rewarded_video", 50, 5},
    EarnRule{"daily_streak", 500, 1},
    EarnRule{"mystery_box", 50, 1},
    EarnRule{"daily_quest", 100, 3, true},
};

constexpr std::int64_t MillisecondsPerDay = 86'400'000;
constexpr std::int64_t MaxDevGrant = 100'000'000;

const EarnRule& RuleFor(const std::string& reason)
{
    for (const EarnRule& rule : EarnRules) {
        if (rule.reason == reason) {
            return rule;
        }
    }
    throw ApiError::InvalidArgument("unknown earn reason \"" + reason + "\"");
}

// The nonce as the ledger keys it: hyphens dropped and letters in lower case, so one earn spelt
// another way is still the same earn.
std::string NormalisedNonce(const std::string& given)
{
    std::string nonce;
    for (const char c : given) {
        if (c != '-') {
            nonce += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (nonce.size() < 8 || nonce.size() > 64 || nonce.find_first_not_of("0123456789abcdef") != std::string::npos) {
        throw ApiError::InvalidArgument("\"clientNonce\" must be 8 to 64 hexadecimal digits");
    }
    return nonce;
}

nlohmann::json EarnReply(bool duplicated, std::int64_t credited, std::int64_t balance)
{
    return {{"duplicated", duplicated}, {"credited", credited}, {"newBalance", balance}};
}

// Counted once per (account, nonce); a repeat answers as a duplicate with the balance. An earn
// over the day's cap is recorded as crediting nothing, so its resends are duplicates too.
nlohmann::json SyncTokenEarn(CallContext& call, const Payload& payload)
{
    const std::string reason = payload.RequireString("reason");
    const std::int64_t amount = payload.RequireInteger("amount", 1, Ledger::MaxBalance);
    const std::string nonce = NormalisedNonce(payload.RequireString("clientNonce"));
    const EarnRule& rule = RuleFor(reason);
    if (amount != rule.amount) {
        throw ApiError::InvalidArgument("\"" + reason + "\" earns " + std::to_string(rule.amount) + " tokens, not " + std::to_string(amount));
    }
    const Earns::Earn earn{call.uid, nonce, reason, amount, call.nowMs / MillisecondsPerDay, call.nowMs};
    // Recorded first as crediting nothing, so a resend is a duplicate whatever the cap says.
    if (!call.earns.Record(earn)) {
        return EarnReply(true, 0, call.ledger.Read(call.uid).balance);
    }
    if (!call.earns.TakeDailySlot(earn, rule.dailyCap)) {
        return EarnReply(false, 0, call.ledger.Read(call.uid).balance);
    }
    const std::int64_t credited = rule.amount;
    call.earns.MarkCredited(earn);
    const std::int64_t balance = call.ledger.Credit(call.uid, credited).balance;
    if (rule.byPlay && call.referrals.MarkPlayed(call.uid, call.nowMs) && call.referrals.PayIfPlayed(call.uid, call.nowMs)) {
        return EarnReply(false, credited, call.ledger.Read(call.uid).balance);
    }
    return EarnReply(false, credited, balance);
}

nlohmann::json GetUserState(CallContext& call, const Payload&)
{
    const Ledger::Balances balances = call.ledger.Read(call.uid);
    return {{"tokenBalance", balances.balance},
        {"lifetimeTokensEarned", balances.lifetimeEarned},
        {"lifetimeTokensRedeemed", balances.lifetimeRedeemed}};
}

nlohmann::json DevGrantTokens(CallContext& call, const Payload& payload)
{
    if (!call.config.development) {
        throw ApiError::PermissionDenied("devGrantTokens answers only on a development server");
    }
    const std::int64_t amount = payload.RequireInteger("amount", 1, MaxDevGrant);
    return {{"balance", call.ledger.Credit(call.uid, amount).balance}};
}

} // namespace

void LedgerFunctions::Register(FunctionRegistry& registry, const char* region)
{
    registry.Add(region, "syncTokenEarn", &SyncTokenEarn);
    registry.Add(region, "getUserState", &GetUserState, FunctionRegistry::Access::ReadsOnly);
    registry.Add(region, "devGrantTokens", &DevGrantTokens);
}

} // namespace Server
