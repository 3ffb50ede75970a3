#pragma once

namespace Kelvaro::Backend {

// The server's answer to one reported earn, as the ledger reads it.
struct EarnReply {
    // The server had counted this nonce before.
    bool Duplicated = false;
    // The server counted the earn but credited nothing for it (its day's cap was reached).
    bool CreditedNothing = false;
    // The server balance after the call; 0 when the reply did not say.
    int NewBalance = 0;
};

} // namespace Kelvaro::Backend
