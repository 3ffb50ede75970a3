#pragma once

namespace Kelvaro::Core {

// One jackpot meter's constants: how much a fill unit adds to its value, the share of the value a
// payout pays and how many coins fly when it does.
struct JackpotRule {
    int ValuePerFill = 0;
    float PayoutShare = 0.0f;
    int CoinFlights = 0;
};

} // namespace Kelvaro::Core
