#include "Server/GameServer.h"

#include "Server/AuthStore.h"
#include "Server/Database.h"
#include "Server/Endpoints.h"
#include "Server/PlatformIdentity.h"
#include "Server/SecretFile.h"
#include "Server/SmsOutbox.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace Server {

struct GameServer::Parts {
    explicit Parts(ServerConfig configured)
        : config(std::move(configured)),
          database(config.database),
          secret(SecretFile::LoadOrCreate(config.SecretFilePath())),
          auth(database, TokenSigner(secret), config.idTokenLifetimeSeconds),
          identity(secret),
          outbox(config.SmsOutboxPath()),
          endpoints({database, auth, identity, outbox, config}, FunctionRegistry::GameFunctions())
    {
    }

    ServerConfig config;
    Database database;
    std::string secret;
    AuthStore auth;
    PlatformIdentity identity;
    SmsOutbox outbox;
    Endpoints endpoints;
    httplib::Server http;
    int listening = -1;
    std::thread listener;
    int port = 0;
};

namespace {

constexpr std::size_t KeepAliveRequests = 10'000;
// An idle kept-alive connection holds a worker until this passes, and so delays a stop.
constexpr time_t KeepAliveSeconds = 2;

void Answer(httplib::Response& response, const Endpoints::Reply& reply)
{
    response.status = reply.status;
    response.set_content(reply.body.dump(), "application/json");
}

std::string Authorization(const httplib::Request& request) { return request.get_header_value("Authorization"); }

bool FromLoopback(const httplib::Request& request)
{
    return request.remote_addr == "127.0.0.1" || request.remote_addr == "::1" || request.remote_addr == "::ffff:127.0.0.1";
}

void AddRoutes(httplib::Server& http, Endpoints& endpoints)
{
    http.Get("/v1/health", [&](const httplib::Request&, httplib::Response& response) { Answer(response, endpoints.Health()); });
    http.Post("/v1/auth/anonymous",
        [&](const httplib::Request&, httplib::Response& response) { Answer(response, endpoints.SignInAnonymously()); });
    http.Post("/v1/auth/refresh",
        [&](const httplib::Request& request, httplib::Response& response) { Answer(response, endpoints.Refresh(request.body)); });
    http.Post("/v1/auth/signout", [&](const httplib::Request& request, httplib::Response& response) {
        Answer(response, endpoints.SignOut(Authorization(request)));
    });
    http.Post("/v1/identity/token", [&](const httplib::Request& request, httplib::Response& response) {
        Answer(response, endpoints.IssuePlatformIdToken(request.body, FromLoopback(request)));
    });
    http.Post("/v1/auth/phone/send",
        [&](const httplib::Request& request, httplib::Response& response) { Answer(response, endpoints.SendPhoneCode(request.body)); });
    http.Post("/v1/auth/credential",
        [&](const httplib::Request& request, httplib::Response& response) { Answer(response, endpoints.SignInWithCredential(request.body)); });
    http.Post("/v1/auth/link", [&](const httplib::Request& request, httplib::Response& response) {
        Answer(response, endpoints.LinkCredential(Authorization(request), request.body));
    });
    http.Post(R"(/v1/functions/([^/]+)/([^/]+))", [&](const httplib::Request& request, httplib::Response& response) {
        Answer(response, endpoints.Call(request.matches[1], request.matches[2], Authorization(request), request.body));
    });
    const std::string document = R"(/v1/documents/([^/]+)/([^/]+))";
    http.Get(document, [&](const httplib::Request& request, httplib::Response& response) {
        Answer(response, endpoints.GetDocument(request.matches[1], request.matches[2], Authorization(request)));
    });
    http.Put(document, [&](const httplib::Request& request, httplib::Response& response) {
        Answer(response, endpoints.SetDocument(request.matches[1], request.matches[2], Authorization(request), request.body));
    });
    http.Patch(document, [&](const httplib::Request& request, httplib::Response& response) {
        Answer(response, endpoints.UpdateDocument(request.matches[1], request.matches[2], Authorization(request), request.body));
    });
}

// Answers that HTTP itself makes (no route, a body over the limit) get the protocol's error shape.
httplib::Server::HandlerResponse ShapeBareError(const httplib::Request&, httplib::Response& response)
{
    if (!response.body.empty()) {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    const Endpoints::Reply reply = response.status == 413 ? Endpoints::Error(413, "INVALID_ARGUMENT", "the body is larger than 64 KiB")
        : response.status == 404                          ? Endpoints::Error(404, "NOT_FOUND", "no such endpoint")
                                                          : Endpoints::Error(response.status, "INVALID_ARGUMENT", "the request was not understood");
    Answer(response, reply);
    return httplib::Server::HandlerResponse::Handled;
}

} // namespace

GameServer::GameServer(ServerConfig config) : _parts(std::make_unique<Parts>(std::move(config)))
{
    httplib::Server& http = _parts->http;
    const std::size_t threads = static_cast<std::size_t>(std::max(1, _parts->config.workerThreads));
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http.set_payload_max_length(Endpoints::MaxBodyBytes);
    http.set_keep_alive_max_count(KeepAliveRequests);
    http.set_keep_alive_timeout(KeepAliveSeconds);
    http.set_tcp_nodelay(true);
    http.set_error_handler(httplib::Server::HandlerWithResponse(&ShapeBareError));
    http.set_socket_options([parts = _parts.get()](int socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        parts->listening = socket;
    });
    AddRoutes(http, _parts->endpoints);
}

GameServer::~GameServer() { Stop(); }

int GameServer::Start()
{
    const ServerConfig& config = _parts->config;
    const int port = config.port == 0 ? _parts->http.bind_to_any_port(config.host) : _parts->http.bind_to_port(config.host, config.port) ? config.port : -1;
    if (port <= 0) {
        throw std::runtime_error("cannot listen on " + config.host + ":" + std::to_string(config.port));
    }
    _parts->port = port;
    // The listener's own backlog is a handful; a burst of clients would see dropped connects.
    ::listen(_parts->listening, SOMAXCONN);
    _parts->listener = std::thread([this] { _parts->http.listen_after_bind(); });
    // A stop before the listener runs would be lost, and its join would never return.
    while (!_parts->http.is_running()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return port;
}

void GameServer::Stop()
{
    if (_parts->listener.joinable()) {
        _parts->http.stop();
        _parts->listener.join();
    }
}

int GameServer::Port() const { return _parts->port; }

std::string GameServer::BaseUrl() const { return "http://" + _parts->config.host + ":" + std::to_string(_parts->port); }

} // namespace Server
