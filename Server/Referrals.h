#pragma once

#include "Server/Ledger.h"

#include <cstdint>
#include <string>

namespace Server {

class Store;

// The referral an invitee redeemed and its bonuses. A referral pays both sides once the invitee's
// account has earned by play, so a throwaway account pays nobody; an inviter is paid for at most
// MaxPaidPerInviterDay referrals a UTC day, and a referral past that pays its invitee alone.
// Inside the caller's transaction.
class Referrals {
public:
    static constexpr std::int64_t InviteeBonus = 250;
    static constexpr std::int64_t InviterBonus = 250;
    static constexpr std::int64_t MaxPaidPerInviterDay = 10;

    explicit Referrals(Store& store) : _store(store), _ledger(store) {}

    // False when the invitee has redeemed one already (its inviter may since have been deleted).
    bool Record(const std::string& invitee, const std::string& inviter, std::int64_t nowMs);
    // Marks the account as having earned by play; true the first time.
    bool MarkPlayed(const std::string& uid, std::int64_t nowMs);
    // Pays the invitee's referral when it is unpaid and the account has earned by play; true when it paid.
    bool PayIfPlayed(const std::string& invitee, std::int64_t nowMs);

private:
    Store& _store;
    Ledger _ledger;
};

} // namespace Server
