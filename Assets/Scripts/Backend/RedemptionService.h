#pragma once

#include "Backend/RedemptionProduct.h"
#include "Backend/RedemptionResult.h"

#include "Engine/Tasks/Task.h"
#include "Platform/Backend/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace Kelvaro::Backend {

// The game's client of the server's gift-card functions. A redemption never fails toward its
// caller: refusals, replies of the wrong shape and failed calls all arrive as a result whose
// Success is false and whose Message says why.
class RedemptionService {
public:
    // Made on first use; never none.
    static RedemptionService& Instance();

    // Sends tokens and productId as they are: the server decides.
    Engine::Task<RedemptionResult> RedeemTokensAsync(int tokens, std::string productId);
    // The server's products in its order; empty on any failure.
    Engine::Task<std::vector<RedemptionProduct>> ListProductsAsync();

    // How a reply is read: a reply of the wrong shape gives "malformed response" or the empty list;
    // a number that does not convert throws.
    static RedemptionResult ReadResult(const Platform::Backend::Value& reply);
    static std::vector<RedemptionProduct> ReadProducts(const Platform::Backend::Value& reply);

private:
    using Map = Platform::Backend::Value::Map;

    static Map RedeemPayload(int tokens, const std::string& productId);
    static int TryBalanceOfSuccess(const Platform::Backend::Value& reply);

    // Lenient readers of a reply map. TryInt lets a conversion failure through: it fails the
    // operation that is reading.
    static bool TryBool(const Platform::Backend::Value& d, const std::string& k);
    static int TryInt(const Platform::Backend::Value& d, const std::string& k);
    static std::optional<std::string> TryString(const Platform::Backend::Value& d, const std::string& k);
};

} // namespace Kelvaro::Backend
