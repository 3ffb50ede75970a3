/*
 * Builds the server's objects from one configuration and switches the HTTP listener on and off.
 * Constructing a GameServer opens the store and makes what the routes need, but no port is bound
 * until Start creates the HttpServer. Stop destroys that listener and leaves the store and the
 * endpoints in place.
 */
#include "Server/GameServer.h"

#include "Server/AuthStore.h"
#include "Server/Database.h"
#include "Server/EndpointRoutes.h"
#include "Server/Endpoints.h"
#include "Server/HttpServer.h"
#include "Server/PlatformIdentity.h"
#include "Server/PostgresStore.h"
#include "Server/SecretFile.h"
#include "Server/SmsOutbox.h"

namespace Server {

namespace {

std::unique_ptr<Store> OpenStore(const ServerConfig& config)
{
    if (config.OnPostgres()) {
        // One connection per worker thread, and one for the housekeeping.
        return std::make_unique<PostgresStore>(config.databaseUrl, static_cast<std::size_t>(config.workerThreads) + 1);
    }
    return std::make_unique<Database>(config.database);
}

} // namespace

// Members are initialised in the order they are declared, so config must stay ahead of store and
// secret, and the endpoints must come after everything they are handed.
struct GameServer::Parts {
    explicit Parts(ServerConfig configured)
        : config(std::move(configured)),
          store(OpenStore(config)),
          secret(SecretFile::LoadOrCreate(config.SecretFilePath())),
          auth(*store, TokenSigner(secret), config.idTokenLifetimeSeconds),
          identity(secret),
          outbox(config.SmsOutboxPath()),
          endpoints({*store, auth, identity, outbox, config}, FunctionRegistry::GameFunctions()),
          routes(endpoints)
    {
    }

    ServerConfig config;
    std::unique_ptr<Store> store;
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
    // Read back from the listener, since a configured port of 0 becomes a real one only at the
    // bind.
    _parts->port = _parts->http->Port();
    return _parts->port;
}

// The listener's destructor does the waiting. Before Start, or on a second call, the pointer is
// null and the reset does nothing.
void GameServer::Stop() { _parts->http.reset(); }

int GameServer::Port() const { return _parts->port; }

std::string GameServer::BaseUrl() const { return "http://" + _parts->config.host + ":" + std::to_string(_parts->port); }

} // namespace Server
