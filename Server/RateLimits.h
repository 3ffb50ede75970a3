#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Server {

class Store;

// How often one key (a phone number, a caller's address) may do one thing: at most `count` times
// in any `window`. The uses are kept in the store, so every worker and every restart counts the
// same; a refused try is not a use, so a key holds at most `count` rows per limit. Inside the
// caller's transaction.
class RateLimits {
public:
    struct Limit {
        std::string_view name;
        std::int64_t count;
        std::int64_t windowMs;
        // What a refused caller is told.
        std::string_view refusal;
    };

    explicit RateLimits(Store& store) : _store(store) {}

    // Records one use; RESOURCE_EXHAUSTED (recording nothing) when the window is already full.
    void Take(const Limit& limit, const std::string& key, std::int64_t nowMs);
    // Holds the key until the transaction ends, so that another use of it at once is counted after
    // this one (on a database that many servers share as well).
    bool Exhausted(const Limit& limit, const std::string& key, std::int64_t nowMs);
    void Record(const Limit& limit, const std::string& key, std::int64_t nowMs);
    // Forgets the uses that no window reaches any more.
    void Sweep(std::int64_t nowMs);

    static constexpr std::int64_t LongestWindowMs = 86'400'000;

private:
    Store& _store;
};

} // namespace Server
