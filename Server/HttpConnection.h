#pragma once

#include "Server/Endpoints.h"
#include "Server/HttpRequest.h"
#include "Server/RequestHeadCheck.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Server {

class ConnectionRegistry;
class EndpointRoutes;
class WorkerPool;
struct ServerConfig;

// One client's connection: reads a request at a time on the I/O threads, under a deadline, hands
// it whole to the worker pool and writes its reply, in the order the requests came. A request
// that could be read two ways, or is larger than allowed, is answered with an error and the
// connection closed.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    // What the server lends every connection; each outlives them.
    struct Services {
        const ServerConfig& config;
        const EndpointRoutes& routes;
        WorkerPool& workers;
        ConnectionRegistry& registry;
    };

    struct Peer {
        std::string address;
        bool loopback = false;
    };

    HttpConnection(boost::asio::ip::tcp::socket socket, Services services, std::uint64_t id, Peer peer);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    void Start();
    // From any thread: closes at once when no request is being answered, else once its reply is
    // written.
    void Stop();

private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    void AwaitHead();
    void OnHeadBytes(boost::beast::error_code error, std::size_t count);
    void ReadBody();
    void OnRequestRead(boost::beast::error_code error, std::size_t read);
    void Dispatch(Request request);
    void Answer(const Endpoints::Reply& reply, bool keepAlive);
    void OnWritten(boost::beast::error_code error, std::size_t written);
    void Refuse(const RequestHeadCheck::Refusal& refusal);
    // Sends the end of the stream and reads what the client still sends, so that a reply to a
    // request whose body was not read reaches it before the socket goes.
    void LingerThenClose();
    void DrainUntilClosed();
    void Close();
    void Log(int status) const;

    boost::beast::tcp_stream _stream;
    Services _services;
    std::uint64_t _id;
    Peer _peer;
    boost::beast::flat_buffer _buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> _parser;
    boost::beast::http::response<boost::beast::http::string_body> _response;
    // The request being read or answered, as the access log names it.
    std::string _method = "-";
    std::string _path = "-";
    std::chrono::steady_clock::time_point _began;
    bool _requestBegun = false;
    bool _answering = false;
    bool _stopping = false;
};

} // namespace Server
