#pragma once

#include <stdexcept>
#include <string>

namespace Server {

// A transaction the store aborted because a concurrent one touched the same rows (a serialisation
// failure or a deadlock). Nothing of it was written, so running the whole transaction again is safe.
class TransactionConflict : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Server
