#pragma once

#include <string>

namespace Server {

// One request as the endpoints need it, read whole and checked by the HTTP layer.
struct HttpRequest {
    std::string method;
    // The target without its query, still percent-encoded.
    std::string path;
    std::string authorization;
    std::string body;
    bool fromLoopback = false;
    // The caller's address, for the limits per caller.
    std::string caller;
};

} // namespace Server
