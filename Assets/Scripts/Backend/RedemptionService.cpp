/*
 * Calls two server functions and turns their replies into plain results. Each call awaits its
 * reply and passes it to ReadResult or ReadProducts, which pick the fields out through the Try
 * readers. An exception from the call or from the reading lands in the same handler, which leads
 * to a log line and a failed result or an empty list. The singleton has no fields, so calls share
 * nothing through it.
 */
#include "Backend/RedemptionService.h"

#include "Backend/GameFunctions.h"

#include "Engine/Base/Log.h"

#include <exception>

namespace Kelvaro::Backend {

using Platform::Backend::Value;

RedemptionService& RedemptionService::Instance()
{
    static RedemptionService instance;
    return instance;
}

Engine::Task<RedemptionResult> RedemptionService::RedeemTokensAsync(int tokens, std::string productId)
{
    std::string failure;
    try {
        const Value reply = co_await GameFunctions::Client().CallAsync("redeemTokens", RedeemPayload(tokens, productId));
        co_return ReadResult(reply);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Error("[RedemptionService] RedeemTokens failed: " + failure);
    RedemptionResult failed;
    failed.Message = failure;
    co_return failed;
}

Engine::Task<std::vector<RedemptionProduct>> RedemptionService::ListProductsAsync()
{
    std::vector<RedemptionProduct> products;
    try {
        const Value reply = co_await GameFunctions::Client().CallAsync("listRedemptionProducts", {});
        // Assigned only once the whole reply is read, so one product whose tokenCost does not
        // convert empties the list instead of cutting it short.
        products = ReadProducts(reply);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[RedemptionService] ListProducts failed: ") + error.what());
    }
    co_return products;
}

RedemptionResult RedemptionService::ReadResult(const Value& reply)
{
    RedemptionResult result;
    if (!reply.IsMap()) {
        result.Message = "malformed response";
        return result;
    }
    result.Success = TryBool(reply, "success");
    result.Message = TryString(reply, "message");
    // Success must be read first, as it picks the reader. When it is true, an unreadable balance
    // gives 0 and the result stands; otherwise the conversion error leaves ReadResult, and its
    // text takes the place of the server's message.
    result.NewBalance = result.Success ? TryBalanceOfSuccess(reply) : TryInt(reply, "newBalance");
    result.DeliveryEmail = TryString(reply, "deliveryEmail");
    result.OrderId = TryString(reply, "orderId");
    return result;
}

std::vector<RedemptionProduct> RedemptionService::ReadProducts(const Value& reply)
{
    std::vector<RedemptionProduct> products;
    if (!reply.IsList()) {
        return products;
    }
    products.reserve(reply.AsList().size());
    for (const Value& entry : reply.AsList()) {
        // An entry that is no map is skipped; a map lacking fields is kept, with none for its
        // texts and 0 for its cost.
        if (!entry.IsMap()) {
            continue;
        }
        products.push_back({TryString(entry, "id"), TryString(entry, "label"), TryInt(entry, "tokenCost"), TryString(entry, "usdValue")});
    }
    return products;
}

// The server has carried the redemption out: an unreadable balance must not turn that into a
// failure the player might answer by redeeming again. Callers fetch the balance afterwards anyway.
int RedemptionService::TryBalanceOfSuccess(const Value& reply)
{
    try {
        return TryInt(reply, "newBalance");
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("[RedemptionService] RedeemTokens succeeded; its newBalance is unreadable: ") + error.what());
        // This 0 stands for an unknown balance, not an empty one.
        return 0;
    }
}

bool RedemptionService::TryBool(const Value& d, const std::string& k) { return d.IsTrueAt(k); }

int RedemptionService::TryInt(const Value& d, const std::string& k)
{
    const Value* value = d.Find(k);
    return value != nullptr ? value->ToInt32() : 0;
}

std::optional<std::string> RedemptionService::TryString(const Value& d, const std::string& k)
{
    const Value* value = d.Find(k);
    // A value of another type reads as none, like an absent key, while an empty string stays a
    // value.
    if (value == nullptr || !value->IsString()) {
        return std::nullopt;
    }
    return value->AsString();
}

// Built outside the coroutine: GCC 12 cannot keep a braced list of pairs across a co_await.
RedemptionService::Map RedemptionService::RedeemPayload(int tokens, const std::string& productId)
{
    return {{"tokens", tokens}, {"productId", productId}};
}

} // namespace Kelvaro::Backend
