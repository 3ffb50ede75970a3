#pragma once

#include "Server/ServerConfig.h"

#include <memory>
#include <string>

namespace Server {

// The game server: the store, the auth store and the endpoints behind an HTTP listener with a
// pool of worker threads; reads and writes on a few I/O threads. Runs on its own threads, embedded in the game or in kelvaro-server.
class GameServer {
public:
    // Opens (and migrates) the store and loads or makes the signing secret; throws on failure.
    explicit GameServer(ServerConfig config);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the host and port (0: a free one) and starts serving; returns the port bound.
    int Start();
    // Stops taking calls, lets the calls in flight finish and closes every connection within about
    // a second, whatever its client does. Idempotent.
    void Stop();

    int Port() const;
    // "http://HOST:PORT".
    std::string BaseUrl() const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace Server
