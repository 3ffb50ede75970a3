#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Server {

class HttpConnection;

// The server's open connections, capped in all and per caller, so that no caller can hold every
// socket; and the way a stop reaches each of them.
class ConnectionRegistry {
public:
    ConnectionRegistry(int maxConnections, int maxPerCaller);

    // A place for one more connection of the caller; none when the caller or the server is at its
    // cap, or the server is stopping.
    std::optional<std::uint64_t> Admit(const std::string& caller);
    // False when a stop came between the admission and now: the connection must not start.
    bool Track(std::uint64_t id, const std::weak_ptr<HttpConnection>& connection);
    void Release(std::uint64_t id);

    // Admits no more and asks every open connection to stop.
    void StopAll();
    // True once every connection has gone, false when the deadline came first.
    bool WaitUntilEmpty(std::chrono::steady_clock::time_point deadline);

private:
    struct Entry {
        std::string caller;
        std::weak_ptr<HttpConnection> connection;
    };

    const int _maxConnections;
    const int _maxPerCaller;
    std::mutex _mutex;
    std::condition_variable _released;
    std::map<std::uint64_t, Entry> _open;
    std::map<std::string, int> _perCaller;
    std::uint64_t _nextId = 1;
    bool _stopping = false;
};

} // namespace Server
