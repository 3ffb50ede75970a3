#pragma once

namespace Server {

class FunctionRegistry;

// "listRedemptionProducts" and "redeemTokens": gift cards at the server's own prices. A redemption
// checks the gates from the server's truth (attested adult, a phone the auth store verified, a
// plausible e-mail), a cooldown and the balance, then debits atomically and records an order. A
// refusal is a reply with "success": false and a message the player can act on.
class RedemptionFunctions {
public:
    static void Register(FunctionRegistry& registry, const char* region);
};

} // namespace Server
