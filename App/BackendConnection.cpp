#include "App/BackendConnection.h"

#include "Platform/Backend/BackendApp.h"
#include "Server/GameServer.h"

#include "Engine/Loop/Application.h"

namespace Kelvaro::App {

namespace {

// Enough for one player's calls; the embedded server shares the machine with the game.
constexpr int EmbeddedWorkerThreads = 4;

} // namespace

BackendConnection::BackendConnection(const std::string& backendUrl, const std::filesystem::path& dataDirectory, const std::string& platformClientId)
    : _url(backendUrl)
{
    if (_url.empty()) {
        Server::ServerConfig config;
        config.database = dataDirectory / "kelvaro-server.db";
        config.workerThreads = EmbeddedWorkerThreads;
        config.development = Engine::Application::IsDevelopmentBuild();
        config.platformClientId = platformClientId;
        // Its only caller is this game's own sign-in plugin.
        config.identityStandIn = true;
        _embedded = std::make_unique<Server::GameServer>(std::move(config));
        _embedded->Start();
        _url = _embedded->BaseUrl();
    }
    Platform::Backend::BackendApp::Configure(_url, dataDirectory);
}

BackendConnection::~BackendConnection()
{
    Platform::Backend::BackendApp::Configure({}, {});
    if (_embedded != nullptr) {
        _embedded->Stop();
    }
}

} // namespace Kelvaro::App
