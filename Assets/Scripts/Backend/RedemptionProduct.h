#pragma once

#include <optional>
#include <string>

namespace Kelvaro::Backend {

// One gift-card product the server offers; Id is what a redemption sends as "productId".
struct RedemptionProduct {
    std::optional<std::string> Id;
    std::optional<std::string> Label;
    int TokenCost = 0;
    std::optional<std::string> UsdValue;
};

} // namespace Kelvaro::Backend
