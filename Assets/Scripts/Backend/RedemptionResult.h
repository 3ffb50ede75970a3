#pragma once

#include <optional>
#include <string>

namespace Kelvaro::Backend {

// The server's answer to one redemption. No message (none) differs from an empty one: a caller
// shows a text of its own only for none.
struct RedemptionResult {
    bool Success = false;
    std::optional<std::string> Message;
    int NewBalance = 0;
    std::optional<std::string> DeliveryEmail;
    std::optional<std::string> OrderId;
};

} // namespace Kelvaro::Backend
