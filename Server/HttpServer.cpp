/*
 * Accepts TCP connections, applies the connection caps and hands each admitted socket to an
 * HttpConnection. The constructor binds the port, queues the first accept and starts the I/O
 * threads; from then on each accept leads to the next. The acceptor and its retry timer share one
 * strand, and each connection gets its own. The destructor takes this down in a fixed order so
 * that pending replies can still go out.
 */
#include "Server/HttpServer.h"

#include "Server/HttpConnection.h"
#include "Server/ServerConfig.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <stdexcept>

namespace Server {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// Reading and writing is little work; the endpoints' work is on the worker pool.
constexpr int IoThreads = 2;
// How long a stop waits for replies still being written to slow clients.
constexpr std::chrono::seconds StopGrace{1};
// A failed accept (out of descriptors) is tried again after this, not at once in a loop.
constexpr std::chrono::milliseconds AcceptRetry{20};

HttpConnection::Peer PeerOf(const tcp::socket& socket)
{
    boost::system::error_code error;
    net::ip::address address = socket.remote_endpoint(error).address();
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
    }
    return {address.to_string(), address.is_loopback()};
}

} // namespace

HttpServer::HttpServer(const ServerConfig& config, const EndpointRoutes& routes)
    : _config(config),
      _routes(routes),
      _registry(config.http.maxConnections, config.http.maxConnectionsPerCaller),
      _workers(config.workerThreads),
      _acceptor(net::make_strand(_io)),
      _acceptRetry(_acceptor.get_executor())
{
    Listen();
    // Queued before the threads start, because run() returns at once when the context has no work.
    Accept();
    for (int i = 0; i < IoThreads; ++i) {
        _ioThreads.emplace_back([this] { _io.run(); });
    }
}

HttpServer::~HttpServer()
{
    // Posted to the acceptor's strand, since an accept handler may be using the acceptor at this
    // moment.
    net::post(_acceptor.get_executor(), [this] {
        boost::system::error_code ignored;
        _acceptor.close(ignored);
        _acceptRetry.cancel();
    });
    _registry.StopAll();
    // The I/O threads must still be running here: workers post their replies to them, and the wait
    // below gives those writes up to a second. Only then is the context stopped, which drops
    // whatever is left.
    _workers.Finish();
    _registry.WaitUntilEmpty(std::chrono::steady_clock::now() + StopGrace);
    _io.stop();
    for (std::thread& thread : _ioThreads) {
        thread.join();
    }
}

void HttpServer::Listen()
{
    const std::string where = _config.host + ":" + std::to_string(_config.port);
    try {
        tcp::resolver resolver(_io);
        const tcp::endpoint endpoint =
            resolver.resolve(_config.host, std::to_string(_config.port), tcp::resolver::passive | tcp::resolver::numeric_service)->endpoint();
        _acceptor.open(endpoint.protocol());
        _acceptor.set_option(net::socket_base::reuse_address(true));
        _acceptor.bind(endpoint);
        _acceptor.listen(net::socket_base::max_listen_connections);
        // With port 0 the system chooses one, so the number is read from the bound socket.
        _port = _acceptor.local_endpoint().port();
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error("cannot listen on " + where + ": " + error.code().message());
    }
}

void HttpServer::Accept()
{
    _acceptor.async_accept(net::make_strand(_io), [this](boost::system::error_code error, tcp::socket socket) { OnAccept(error, std::move(socket)); });
}

void HttpServer::OnAccept(boost::system::error_code error, tcp::socket socket)
{
    // An accept can complete just as the server stops; returning here ends the chain.
    if (!_acceptor.is_open()) {
        return;
    }
    if (error) {
        _acceptRetry.expires_after(AcceptRetry);
        _acceptRetry.async_wait([this](boost::system::error_code cancelled) {
            if (!cancelled) {
                Accept();
            }
        });
        // Leaves without accepting again, as the timer does that after 20 ms; falling through
        // would start a second chain.
        return;
    }
    Admit(std::move(socket));
    Accept();
}

// Over a cap the connection is closed unread: answering it would cost what the cap saves.
void HttpServer::Admit(tcp::socket socket)
{
    HttpConnection::Peer peer = PeerOf(socket);
    const std::optional<std::uint64_t> id = _registry.Admit(peer.address);
    if (!id) {
        return;
    }
    boost::system::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    const auto connection = std::make_shared<HttpConnection>(std::move(socket), HttpConnection::Services{_config, _routes, _workers, _registry}, *id, std::move(peer));
    // A connection that could not be tracked is never started; its destructor gives the id back.
    if (_registry.Track(*id, connection)) {
        connection->Start();
    }
}

} // namespace Server
