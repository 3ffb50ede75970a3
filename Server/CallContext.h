#pragma once

#include <cstdint>
#include <string>

namespace Server {

class AuthStore;
class Store;
struct ServerConfig;

// What a callable function works with: the store inside the call's one transaction, and the
// caller as its verified id token names it (never the payload).
struct CallContext {
    Store& database;
    AuthStore& auth;
    const ServerConfig& config;
    std::string uid;
    std::string sessionId;
    std::int64_t nowMs = 0;
};

} // namespace Server
