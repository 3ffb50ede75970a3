#pragma once

#include "Server/ConnectionRegistry.h"
#include "Server/WorkerPool.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <thread>
#include <vector>

namespace Server {

class EndpointRoutes;
struct ServerConfig;

// The server's HTTP layer: a listener and every connection's reads and writes on a few I/O
// threads, the endpoints' work on the worker pool. Serves from construction to destruction.
class HttpServer {
public:
    // Binds the config's host and port (0: a free one); throws when it cannot.
    HttpServer(const ServerConfig& config, const EndpointRoutes& routes);
    // Stops taking connections, closes the idle ones, lets the requests being answered finish and
    // closes whatever is left a second later, however slow its client.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return _port; }

private:
    void Listen();
    void Accept();
    void OnAccept(boost::system::error_code error, boost::asio::ip::tcp::socket socket);
    void Admit(boost::asio::ip::tcp::socket socket);

    const ServerConfig& _config;
    const EndpointRoutes& _routes;
    ConnectionRegistry _registry;
    WorkerPool _workers;
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    boost::asio::steady_timer _acceptRetry;
    int _port = 0;
    std::vector<std::thread> _ioThreads;
};

} // namespace Server
