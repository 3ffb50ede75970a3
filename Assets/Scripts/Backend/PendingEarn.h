#pragma once

#include <string>

namespace Kelvaro::Backend {

// One token earn that the server has not acknowledged yet, with the nonce of its first report.
struct PendingEarn {
    std::string Reason;
    int Amount = 0;
    std::string Nonce;
};

} // namespace Kelvaro::Backend
