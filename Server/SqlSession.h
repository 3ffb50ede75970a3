#pragma once

#include "Server/SqlStatement.h"

#include <cstdint>
#include <string>

namespace Server {

// One connection to either store, as the work of a transaction sees it. SQL is written once, for
// both: parameters as ?1, ?2, ... (a bare ? takes the next number), and only forms both accept
// (ON CONFLICT ... DO NOTHING / DO UPDATE ... WHERE, RETURNING; no INSERT OR IGNORE, no FOR UPDATE).
class SqlSession {
public:
    virtual ~SqlSession() = default;

    // A cached statement for this SQL, reset and unbound.
    virtual SqlStatement& Prepare(const std::string& sql) = 0;
    // Runs SQL without parameters; throws with the store's message when it fails.
    virtual void Execute(const std::string& sql) = 0;
    // The rows the last INSERT, UPDATE or DELETE touched.
    virtual std::int64_t Changes() const = 0;
};

} // namespace Server
