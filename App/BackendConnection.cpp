#include "App/BackendConnection.h"

#include "Platform/Backend/BackendApp.h"
#include "Server/GameServer.h"
#include "Server/SecretFile.h"

#include "Engine/Base/Log.h"
#include "Engine/Loop/Application.h"
#include "Engine/Loop/PlayerNotices.h"
#include "Engine/Storage/AtomicFile.h"

#include <exception>
#include <system_error>
#include <vector>

namespace Kelvaro::App {

namespace {

// Enough for one player's calls; the embedded server shares the machine with the game.
constexpr int EmbeddedWorkerThreads = 4;

constexpr const char* FreshStoreNotice =
    "The game server's saved data in the data folder could not be read, so it was put aside and a fresh one started. "
    "Your progress in the game is kept.";
constexpr const char* OfflineNotice = "The game server could not start, so the game plays offline this time.";

// The store's own files: the database with its journal files.
std::vector<std::filesystem::path> StoreFiles(const Server::ServerConfig& config)
{
    const std::string database = config.database.string();
    return {config.database, database + "-wal", database + "-shm", database + "-journal"};
}

void MoveAside(const std::filesystem::path& file)
{
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) {
        return;
    }
    std::filesystem::path aside;
    std::string error;
    if (Engine::AtomicFile::MoveAside(file, aside, error)) {
        Engine::Log::Warning("[Kelvaro] moved the game server's " + file.string() + " aside to " + aside.string());
    } else {
        Engine::Log::Error("[Kelvaro] cannot move the game server's " + file.string() + " aside: " + error);
    }
}

// The signing secret is read first: when only it is damaged, the accounts in the store stay.
bool SecretIsReadable(const Server::ServerConfig& config)
{
    try {
        Server::SecretFile::LoadOrCreate(config.SecretFilePath());
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[Kelvaro] the game server's signing secret is unusable: ") + error.what());
        return false;
    }
}

} // namespace

BackendConnection::BackendConnection(const std::string& backendUrl, const std::filesystem::path& dataDirectory, const std::string& platformClientId)
    : _url(backendUrl)
{
    if (_url.empty()) {
        StartEmbedded(dataDirectory, platformClientId);
    }
    Platform::Backend::BackendApp::Configure(_url, dataDirectory, _embedded != nullptr ? Platform::Backend::BackendApp::EmbeddedServer : std::string());
}

BackendConnection::~BackendConnection()
{
    Platform::Backend::BackendApp::Configure({}, {});
    if (_embedded != nullptr) {
        _embedded->Stop();
    }
}

// The game never refuses to start over its server's files: damaged ones are put aside for a fresh
// store, and a server that still cannot start leaves the game offline.
void BackendConnection::StartEmbedded(const std::filesystem::path& dataDirectory, const std::string& platformClientId)
{
    Server::ServerConfig config;
    config.database = dataDirectory / "kelvaro-server.db";
    config.workerThreads = EmbeddedWorkerThreads;
    config.development = Engine::Application::IsDevelopmentBuild();
    config.platformClientId = platformClientId;
    // Its only caller is this game's own sign-in plugin.
    config.identityStandIn = true;
    if (!OpenEmbedded(config)) {
        if (!SecretIsReadable(config)) {
            MoveAside(config.SecretFilePath());
        }
        if (!OpenEmbedded(config)) {
            for (const std::filesystem::path& file : StoreFiles(config)) {
                MoveAside(file);
            }
            if (!OpenEmbedded(config)) {
                Engine::PlayerNotices::Post(OfflineNotice);
                return;
            }
        }
        Engine::PlayerNotices::Post(FreshStoreNotice);
    }
    try {
        _embedded->Start();
        _url = _embedded->BaseUrl();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[Kelvaro] cannot start the game server: ") + error.what() + "; playing offline");
        Engine::PlayerNotices::Post(OfflineNotice);
        _embedded.reset();
    }
}

bool BackendConnection::OpenEmbedded(const Server::ServerConfig& config)
{
    try {
        _embedded = std::make_unique<Server::GameServer>(config);
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[Kelvaro] cannot open the game server's store: ") + error.what());
        return false;
    }
}

} // namespace Kelvaro::App
