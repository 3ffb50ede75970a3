#include "Support/LiveServer.h"

#include "Backend/ServiceSettings.h"
#include "Platform/Backend/BackendApp.h"
#include "Server/Connection.h"
#include "Server/PostgresConnection.h"
#include "Server/SmsOutbox.h"
#include "Support/TestStore.h"

namespace EngineTest {

LiveServer::LiveServer(Server::ServerConfig config) : _config(std::move(config))
{
    if (TestStore::Postgres()) {
        _config.databaseUrl = TestStore::NewPostgresDatabase();
        if (_config.secretFile.empty()) {
            _config.secretFile = _folder.Path() / "kelvaro-server.key";
        }
    } else {
        _config.database = DatabaseFile();
    }
    _config.port = 0;
    _config.clock = [clock = _clock] { return clock->load(); };
    if (_config.platformClientId.empty()) {
        // As the game runs its embedded server: tokens for the game's own web client id.
        _config.platformClientId = Kelvaro::Backend::ServiceSettings::Get().webClientId;
        _config.identityStandIn = true;
    }
    StartServer();
}

LiveServer::~LiveServer()
{
    // The client must not outlive its server's address in the next test.
    Platform::Backend::BackendApp::Configure({}, {});
    _server.reset();
}

std::string LiveServer::LatestSmsCode(const std::string& phone) const
{
    std::string code;
    for (const Server::SmsOutbox::Message& message : Server::SmsOutbox::Read(SmsOutboxFile())) {
        const std::size_t digits = message.text.find_first_of("0123456789");
        if (message.to == phone && digits != std::string::npos) {
            code = message.text.substr(digits, 6);
        }
    }
    return code;
}

void LiveServer::Restart()
{
    Stop();
    StartServer();
}

void LiveServer::Stop()
{
    _server.reset();
}

void LiveServer::Resume()
{
    _server = std::make_unique<Server::GameServer>(_config);
    _server->Start();
    // Every later start takes the same port, so a client configured once keeps reaching it.
    _config.port = _server->Port();
}

void LiveServer::ExecuteSql(const std::string& sql)
{
    WithStore([&](Server::SqlSession& store) { store.Execute(sql); });
}

void LiveServer::WithStore(const std::function<void(Server::SqlSession&)>& work) const
{
    // Beside the running server rather than across a restart: a port given up and bound again can
    // be taken meanwhile by anything else on the machine. A failure closes the connection, which
    // rolls the transaction back.
    if (_config.OnPostgres()) {
        Server::PostgresConnection store(_config.databaseUrl);
        store.Transact([&] { work(store); });
        return;
    }
    Server::Connection store(DatabaseFile(), Server::Connection::Role::Writer);
    store.Execute("BEGIN IMMEDIATE");
    work(store);
    store.ResetUsed();
    store.Execute("COMMIT");
}

void LiveServer::StartServer()
{
    Resume();
    std::filesystem::create_directories(_folder.Path() / "client");
    Platform::Backend::BackendApp::Configure(_server->BaseUrl(), _folder.Path() / "client");
}

} // namespace EngineTest
