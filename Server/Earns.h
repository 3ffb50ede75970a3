#pragma once

#include <cstdint>
#include <string>

namespace Server {

class Store;

// The earns an account has claimed, one per (account, nonce), and its count of credited earns by
// reason and UTC day. Inside the caller's transaction.
class Earns {
public:
    explicit Earns(Store& store) : _store(store) {}

    struct Earn {
        std::string uid;
        std::string nonce;
        std::string reason;
        std::int64_t amount = 0;
        std::int64_t day = 0;
        std::int64_t nowMs = 0;
    };

    // Records the earn as crediting nothing yet; false when its nonce was recorded before.
    bool Record(const Earn& earn);
    // One more of the day's credited earns of this reason, taken only while the count is below the
    // cap; false at the cap. The check and the count are one write, so no second call can slip in
    // between them.
    bool TakeDailySlot(const Earn& earn, std::int64_t dailyCap);
    void MarkCredited(const Earn& earn);

private:
    Store& _store;
};

} // namespace Server
