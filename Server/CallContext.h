#pragma once

#include "Server/DocumentStore.h"
#include "Server/Earns.h"
#include "Server/Ledger.h"
#include "Server/Orders.h"
#include "Server/Referrals.h"
#include "Server/Scores.h"

#include <cstdint>
#include <string>

namespace Server {

class AuthStore;
class Store;
struct ServerConfig;

// What a callable function works with: the areas of the store, each inside the call's one
// transaction, and the caller as its verified id token names it (never the payload).
struct CallContext {
    CallContext(Store& store, AuthStore& auth, const ServerConfig& config, std::string uid, std::string sessionId, std::int64_t nowMs);

    // Accounts and sessions.
    AuthStore& auth;
    Ledger ledger;
    Earns earns;
    DocumentStore documents;
    Orders orders;
    Referrals referrals;
    Scores scores;
    const ServerConfig& config;
    std::string uid;
    std::string sessionId;
    std::int64_t nowMs = 0;
};

} // namespace Server
