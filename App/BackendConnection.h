#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Server {
class GameServer;
struct ServerConfig;
}

namespace Kelvaro::App {

// Where the game's backend client goes: the server the command line named, or a game server
// run inside the game on a free loopback port with its store in the player's data folder.
class BackendConnection {
public:
    // Configures the client; starts the embedded server when no address is given, taking platform
    // ID tokens issued for platformClientId. Its files, when damaged, are moved aside for a fresh
    // store and the player is told; a server that cannot start at all leaves the game offline.
    BackendConnection(const std::string& backendUrl, const std::filesystem::path& dataDirectory, const std::string& platformClientId);
    // Stops the embedded server, letting calls in flight finish.
    ~BackendConnection();
    BackendConnection(const BackendConnection&) = delete;
    BackendConnection& operator=(const BackendConnection&) = delete;

    const std::string& Url() const { return _url; }

private:
    void StartEmbedded(const std::filesystem::path& dataDirectory, const std::string& platformClientId);
    bool OpenEmbedded(const Server::ServerConfig& config);

    std::unique_ptr<Server::GameServer> _embedded;
    std::string _url;
};

} // namespace Kelvaro::App
