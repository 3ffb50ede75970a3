#include "Server/ReferralFunctions.h"

#include "Server/ApiError.h"
#include "Server/Database.h"
#include "Server/FunctionRegistry.h"
#include "Server/Ledger.h"
#include "Server/Referrals.h"

#include <cctype>
#include <sstream>

namespace Server {

namespace {

constexpr std::string_view ReferralPrefix = "ref_";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Query-value decoding: "+" is a blank, "%XY" a byte; a broken escape stays as it is.
std::string UrlDecode(const std::string& text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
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

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

nlohmann::json Refusal(const char* reason) { return {{"success", false}, {"reason", reason}}; }

bool AccountExists(Database& database, const std::string& uid)
{
    return database.Prepare("SELECT 1 FROM accounts WHERE uid = ?").Bind(1, uid).ScalarInt().has_value();
}

// A refusal answers success false and changes nothing; only a first, valid referral is credited.
nlohmann::json RedeemReferral(CallContext& call, const Payload& payload)
{
    const std::string raw = payload.RequireString("referrer");
    if (raw.size() > ReferralFunctions::MaxReferrerLength) {
        throw ApiError::InvalidArgument("\"referrer\" is longer than 1024 characters");
    }
    const std::optional<std::string> inviter = ReferralFunctions::InviterOf(raw);
    if (!inviter) {
        return Refusal("no referral code");
    }
    if (*inviter == call.uid) {
        return Refusal("self-referral");
    }
    if (!AccountExists(call.database, *inviter)) {
        return Refusal("unknown inviter");
    }
    if (!Referrals::Record(call.database, call.uid, *inviter, call.nowMs)) {
        return Refusal("already redeemed");
    }
    // The client asks once per install, so a referral waiting for play is accepted, not refused.
    const bool paid = Referrals::PayIfPlayed(call.database, call.uid, call.nowMs);
    return {{"success", true}, {"credited", paid ? Referrals::InviteeBonus : 0}, {"paysOnFirstPlay", !paid},
        {"newBalance", Ledger::Read(call.database, call.uid).balance}};
}

} // namespace

std::optional<std::string> ReferralFunctions::InviterOf(const std::string& rawReferrer)
{
    std::istringstream parts(UrlDecode(rawReferrer));
    std::string part;
    while (std::getline(parts, part, '&')) {
        const std::string piece = Trimmed(part);
        if (piece.size() > ReferralPrefix.size() && piece.compare(0, ReferralPrefix.size(), ReferralPrefix) == 0) {
            const std::string uid = Trimmed(piece.substr(ReferralPrefix.size()));
            if (!uid.empty()) {
                return uid;
            }
        }
    }
    return std::nullopt;
}

void ReferralFunctions::Register(FunctionRegistry& registry, const char* region) { registry.Add(region, "redeemReferral", &RedeemReferral); }

} // namespace Server
