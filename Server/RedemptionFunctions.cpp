/*
 * Serves a fixed table of gift cards and trades tokens for one of them. A redemption checks the
 * product, the price the caller quoted, the stored document and its gates before it writes
 * anything. One ledger call then decides and debits, and the order is placed only after that call
 * succeeds. When the ledger refuses, the reason is worked out afterwards from fresh reads.
 * Refusals carry the balance too, under the same key as a success.
 */
#include "Server/RedemptionFunctions.h"

#include "Server/AuthStore.h"
#include "Server/Crypto.h"
#include "Server/FunctionRegistry.h"
#include "Server/Ledger.h"
#include "Server/ServerConfig.h"
#include "Shared/EmailRule.h"
#include "Shared/UserFields.h"

#include <array>
#include <string_view>

namespace Server {

using Shared::UserFields;

namespace {

struct Product {
    std::string_view id;
    std::string_view label;
    std::int64_t tokenCost;
    std::string_view usdValue;
};

constexpr std::array Products = {
    Product{"tier-5usd", "$5 Gift Card", 200000, "5"},
    Product{"tier-10usd", "$10 Gift Card", 380000, "10"},
    Product{"tier-25usd", "$25 Gift Card", 900000, "25"},
    Product{"tier-50usd", "$50 Gift Card", 1800000, "50"},
    Product{"tier-100usd", "$100 Gift Card", 3500000, "100"},
};

// Ids match exactly, case included. The result points into the constant table, so it stays valid
// for as long as the program runs.
const Product* FindProduct(const std::string& id)
{
    for (const Product& product : Products) {
        if (product.id == id) {
            return &product;
        }
    }
    return nullptr;
}

nlohmann::json Refusal(const std::string& message, std::int64_t balance)
{
    return {{"success", false}, {"message", message}, {"newBalance", balance}};
}

// The first gate the player still has to pass; empty when all are passed.
std::string MissingGate(CallContext& call, const nlohmann::json& document)
{
    if (!document.value(UserFields::AttestedAdult, false)) {
        return "Confirm that you are 18 or older before redeeming.";
    }
    const std::string verified = call.auth.VerifiedPhone(call.uid);
    // The document's flag and number must both agree with the auth store. The test for an empty
    // number matters because a missing field also reads as empty, and two empty strings would
    // match.
    if (!document.value(UserFields::PhoneVerified, false) || verified.empty() || document.value(UserFields::PhoneNumber, std::string()) != verified) {
        return "Verify your phone number by SMS code before redeeming.";
    }
    if (!Shared::EmailRule::Accepts(document.value(UserFields::Email, std::string()))) {
        return "Add a valid e-mail address for the gift card before redeeming.";
    }
    return {};
}

// Why the redemption's one write changed nothing: the cooldown, which is told first, or the balance.
nlohmann::json NotRedeemable(CallContext& call, const Product& product, std::int64_t cooldownMs)
{
    const std::int64_t last = call.ledger.LastRedeemedAt(call.uid);
    const std::int64_t balance = call.ledger.Read(call.uid).balance;
    const std::int64_t waitMs = last + cooldownMs - call.nowMs;
    // A last time of 0 means no redemption yet, so no cooldown is reported.
    if (last > 0 && waitMs > 0) {
        // Rounds up to whole minutes: 61,000 ms gives 120,999 / 60,000 = 2, and 1 ms still gives 1
        // rather than 0.
        return Refusal("You can redeem again in " + std::to_string((waitMs + 59'999) / 60'000) + " minutes.", balance);
    }
    return Refusal("You need " + std::to_string(product.tokenCost - balance) + " more tokens for this reward.", balance);
}

nlohmann::json ListProducts(CallContext&, const Payload&)
{
    nlohmann::json list = nlohmann::json::array();
    for (const Product& product : Products) {
        list.push_back({{"id", product.id}, {"label", product.label}, {"tokenCost", product.tokenCost}, {"usdValue", product.usdValue}});
    }
    return list;
}

nlohmann::json Redeem(CallContext& call, const Payload& payload)
{
    const std::int64_t tokens = payload.RequireInteger("tokens", 0, Ledger::MaxBalance);
    const std::string productId = payload.RequireString("productId");
    const std::int64_t balance = call.ledger.Read(call.uid).balance;

    const Product* product = FindProduct(productId);
    if (product == nullptr) {
        return Refusal("This reward is not offered any more. Update the game and try again.", balance);
    }
    // The quoted cost must equal the table's. A client that sends 190000 for a reward now costing
    // 200000 is refused, not charged the new price unasked.
    if (tokens != product->tokenCost) {
        return Refusal("This reward now costs " + std::to_string(product->tokenCost) + " tokens. Update the game and try again.", balance);
    }
    const std::optional<nlohmann::json> document = call.documents.Stored(call.uid);
    if (!document) {
        return Refusal("Start the verification before redeeming.", balance);
    }
    if (const std::string gate = MissingGate(call, *document); !gate.empty()) {
        return Refusal(gate, balance);
    }
    const std::int64_t cooldownMs = call.config.redemptionCooldownSeconds * 1000LL;
    // The balance read earlier serves only the refusal messages; whether the player can pay is
    // settled here, by the write itself.
    if (!call.ledger.TryRedeem(call.uid, product->tokenCost, call.nowMs, cooldownMs)) {
        return NotRedeemable(call, *product, cooldownMs);
    }
    const std::string orderId = "ord_" + Crypto::RandomId(20);
    const std::string email = document->value(UserFields::Email, std::string());
    call.orders.Place({orderId, call.uid, productId, product->tokenCost, email, call.nowMs});
    // The balance is read again because the earlier one predates the debit.
    return {{"success", true},
        {"message", std::string(product->label) + " is on its way to " + email + "."},
        {"newBalance", call.ledger.Read(call.uid).balance},
        {"deliveryEmail", email},
        {"orderId", orderId}};
}

} // namespace

void RedemptionFunctions::Register(FunctionRegistry& registry, const char* region)
{
    // Listing reads nothing but the constant table, which is why it can be registered as
    // read-only.
    registry.Add(region, "listRedemptionProducts", &ListProducts, FunctionRegistry::Access::ReadsOnly);
    registry.Add(region, "redeemTokens", &Redeem);
}

} // namespace Server
