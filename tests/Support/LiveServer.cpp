#include "Support/LiveServer.h"

#include "Platform/Backend/BackendApp.h"
#include "Server/Database.h"

namespace EngineTest {

LiveServer::LiveServer(Server::ServerConfig config) : _config(std::move(config))
{
    _config.database = DatabaseFile();
    _config.port = 0;
    _config.clock = [clock = _clock] { return clock->load(); };
    StartServer();
}

LiveServer::~LiveServer()
{
    // The client must not outlive its server's address in the next test.
    Platform::Backend::BackendApp::Configure({}, {});
    _server.reset();
}

void LiveServer::Restart()
{
    _server.reset();
    StartServer();
}

void LiveServer::ExecuteSql(const std::string& sql)
{
    _server.reset();
    {
        Server::Database store(DatabaseFile());
        store.Transact([&] { store.Execute(sql); });
    }
    StartServer();
}

void LiveServer::StartServer()
{
    _server = std::make_unique<Server::GameServer>(_config);
    _server->Start();
    std::filesystem::create_directories(_folder.Path() / "client");
    Platform::Backend::BackendApp::Configure(_server->BaseUrl(), _folder.Path() / "client");
}

} // namespace EngineTest
