#pragma once

#include <chrono>
#include <cstddef>

namespace Server {

// What one caller may take of the HTTP layer. A request is bounded in time, size and headers; a
// connection that waits costs a socket and a timer, never a worker.
struct HttpLimits {
    static constexpr std::size_t MaxHeaderBytes = 16 * 1024;
    static constexpr int MaxHeaders = 100;

    // From a request's first byte to its last byte of body.
    std::chrono::milliseconds requestDeadline{10'000};
    // A kept-alive connection with no request begun.
    std::chrono::milliseconds idleTimeout{5'000};
    int maxConnections = 512;
    // Callers are told apart by address; everything behind one proxy is one caller.
    int maxConnectionsPerCaller = 128;
};

} // namespace Server
