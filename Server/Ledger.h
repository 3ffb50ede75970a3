#pragma once

#include <cstdint>
#include <string>

namespace Server {

class Store;

// An account's token balance and lifetime counters, the server's alone. Inside the caller's transaction.
class Ledger {
public:
    struct Balances {
        std::int64_t balance = 0;
        std::int64_t lifetimeEarned = 0;
        std::int64_t lifetimeRedeemed = 0;
    };

    // The client keeps balances in 32 bits, so the server never goes beyond that.
    static constexpr std::int64_t MaxBalance = 2147483647;

    explicit Ledger(Store& store) : _store(store) {}

    Balances Read(const std::string& uid);
    // When the account last redeemed (Unix milliseconds); 0 when it never has.
    std::int64_t LastRedeemedAt(const std::string& uid);
    // Adds to the balance and to the tokens earned; RESOURCE_EXHAUSTED past MaxBalance.
    Balances Credit(const std::string& uid, std::int64_t amount);
    // Takes the tokens and stamps the redemption in one write, when the balance holds them and the
    // last redemption lies at least the cooldown back; false (nothing changed) otherwise. One write,
    // so no concurrent redemption can pass the same check.
    bool TryRedeem(const std::string& uid, std::int64_t amount, std::int64_t nowMs, std::int64_t cooldownMs);

private:
    Store& _store;
};

} // namespace Server
