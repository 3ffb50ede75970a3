#include "Server/GameServer.h"

#include "Server/AuthStore.h"
#include "Server/Database.h"
#include "Server/EndpointRoutes.h"
#include "Server/Endpoints.h"
#include "Server/HttpServer.h"
#include "Server/PlatformIdentity.h"
#include "Server/SecretFile.h"
#include "Server/SmsOutbox.h"

namespace Server {

struct GameServer::Parts {
    explicit Parts(ServerConfig configured)
        : config(std::move(configured)),
          database(config.database),
          secret(SecretFile::LoadOrCreate(config.SecretFilePath())),
          auth(database, TokenSigner(secret), config.idTokenLifetimeSeconds),
          identity(secret),
          outbox(config.SmsOutboxPath()),
          endpoints({database, auth, identity, outbox, config}, FunctionRegistry::GameFunctions()),
          routes(endpoints)
    {
    }

    ServerConfig config;
    Database database;
    std::string secret;
    AuthStore auth;
    PlatformIdentity identity;
    SmsOutbox outbox;
    Endpoints endpoints;
    EndpointRoutes routes;
    std::unique_ptr<HttpServer> http;
    int port = 0;
};

GameServer::GameServer(ServerConfig config) : _parts(std::make_unique<Parts>(std::move(config))) {}

GameServer::~GameServer() { Stop(); }

int GameServer::Start()
{
    _parts->http = std::make_unique<HttpServer>(_parts->config, _parts->routes);
    _parts->port = _parts->http->Port();
    return _parts->port;
}

void GameServer::Stop() { _parts->http.reset(); }

int GameServer::Port() const { return _parts->port; }

std::string GameServer::BaseUrl() const { return "http://" + _parts->config.host + ":" + std::to_string(_parts->port); }

} // namespace Server
