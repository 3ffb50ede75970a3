/*
 * Drives one client connection as a chain of asynchronous steps. AwaitHead collects bytes until a
 * whole head is buffered and checked, ReadBody parses the request, Dispatch passes it to a worker,
 * and Answer writes the reply, after which OnWritten either returns to AwaitHead or closes. One
 * request is handled at a time, which keeps replies in order. The state is touched only on the
 * stream's executor, so it needs no lock; other threads post to it. Each pending step holds a
 * shared pointer that keeps the connection alive.
 */
#include "Server/HttpConnection.h"

#include "Server/AccessLog.h"
#include "Server/ConnectionRegistry.h"
#include "Server/EndpointRoutes.h"
#include "Server/HttpLimits.h"
#include "Server/RequestHeadCheck.h"
#include "Server/ServerConfig.h"
#include "Server/WorkerPool.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <string_view>

namespace Server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

namespace {

constexpr std::string_view HeadEnd = "\r\n\r\n";
constexpr std::string_view LineEnd = "\r\n";
constexpr std::size_t ReadChunk = 8 * 1024;
// Room for a whole head, a whole body and one read more of what a client pipelines behind them.
constexpr std::size_t BufferBytes = HttpLimits::MaxHeaderBytes + Endpoints::MaxBodyBytes + ReadChunk;
constexpr std::chrono::seconds LingerTime{1};

std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }

// A limit as the refusals word it: "64 KiB".
std::string KiB(std::size_t bytes) { return std::to_string(bytes / 1024) + " KiB"; }

// Compares categories, not codes: every Beast HTTP error shares one category, which separates
// malformed input from socket errors and timeouts.
bool IsParseError(const beast::error_code& error) { return error.category() == http::make_error_code(http::error::bad_method).category(); }

} // namespace

HttpConnection::HttpConnection(net::ip::tcp::socket socket, Services services, std::uint64_t id, Peer peer)
    : _stream(std::move(socket)), _services(services), _id(id), _peer(std::move(peer)), _buffer(BufferBytes)
{
}

// Runs when the last pending step lets go of the connection, so its place in the registry stays
// taken until then.
HttpConnection::~HttpConnection() { _services.registry.Release(_id); }

void HttpConnection::Start()
{
    net::post(_stream.get_executor(), [self = shared_from_this()] { self->AwaitHead(); });
}

void HttpConnection::Stop()
{
    net::post(_stream.get_executor(), [self = shared_from_this()] {
        // Set even while a reply is pending: Answer then turns keep-alive off and OnWritten
        // closes.
        self->_stopping = true;
        if (!self->_answering) {
            self->Close();
        }
    });
}

// A request's deadline runs from its first byte; before that, the connection is idle.
void HttpConnection::AwaitHead()
{
    std::string_view held(static_cast<const char*>(_buffer.data().data()), _buffer.size());
    // Skips blank lines ahead of a request line, so they neither start the deadline nor count as
    // an empty request.
    while (held.substr(0, LineEnd.size()) == LineEnd) {
        _buffer.consume(LineEnd.size());
        held.remove_prefix(LineEnd.size());
    }
    if (!_requestBegun && !held.empty()) {
        _requestBegun = true;
        _began = std::chrono::steady_clock::now();
        _stream.expires_after(_services.config.http.requestDeadline);
    }
    const std::size_t end = held.find(HeadEnd);
    if (end != std::string_view::npos) {
        const std::string_view head = held.substr(0, end + HeadEnd.size());
        const std::string_view requestLine = head.substr(0, head.find(LineEnd));
        _method = requestLine.substr(0, requestLine.find(' '));
        // Without a space in the line, _method is the whole line and size() + 1 would lie past its
        // end, where substr throws; the min prevents that. For "GET /a?b=1 HTTP/1.1" the method is
        // "GET", the rest "/a?b=1 HTTP/1.1" and the path "/a".
        const std::string_view afterMethod = requestLine.substr(std::min(requestLine.size(), _method.size() + 1));
        _path = PathOf(afterMethod.substr(0, afterMethod.find(' ')));
        // Checks the raw bytes without consuming them, so the parser reads the same head again
        // from the buffer. Method and path are set first so that a refusal is logged with them.
        if (const auto refusal = RequestHeadCheck::Check(head)) {
            return Refuse(*refusal);
        }
        return ReadBody();
    }
    // 16384 bytes held and still no blank line: the head cannot fit any more.
    if (held.size() >= HttpLimits::MaxHeaderBytes) {
        return Refuse(RequestHeadCheck::HeadersTooLarge());
    }
    if (!_requestBegun) {
        _stream.expires_after(_services.config.http.idleTimeout);
    }
    // Never asks for more than the buffer has left, since prepare throws beyond its maximum size.
    _stream.async_read_some(_buffer.prepare(std::min(ReadChunk, _buffer.max_size() - _buffer.size())),
        beast::bind_front_handler(&HttpConnection::OnHeadBytes, shared_from_this()));
}

void HttpConnection::OnHeadBytes(beast::error_code error, std::size_t count)
{
    if (error) {
        return Close();
    }
    _buffer.commit(count);
    AwaitHead();
}

void HttpConnection::ReadBody()
{
    // A parser serves a single message, so each request gets a new one.
    _parser.emplace();
    _parser->header_limit(static_cast<std::uint32_t>(HttpLimits::MaxHeaderBytes));
    _parser->body_limit(Endpoints::MaxBodyBytes);
    http::async_read(_stream, _buffer, *_parser, beast::bind_front_handler(&HttpConnection::OnRequestRead, shared_from_this()));
}

void HttpConnection::OnRequestRead(beast::error_code error, std::size_t)
{
    if (error == http::error::body_limit) {
        return Refuse({413, "the body is larger than " + KiB(Endpoints::MaxBodyBytes)});
    }
    if (error == http::error::header_limit) {
        return Refuse(RequestHeadCheck::HeadersTooLarge());
    }
    // These two belong to the HTTP category as well, but mean that the client ended the stream, so
    // they fall through to a plain close instead of a 400.
    if (error && IsParseError(error) && error != http::error::end_of_stream && error != http::error::partial_message) {
        return Refuse({400, "the request was not understood"});
    }
    if (error) {
        return Close();
    }
    Dispatch(_parser->release());
}

void HttpConnection::Dispatch(Request request)
{
    _answering = true;
    // The request is in, so its deadline stops; the time a worker takes must not close the stream.
    // Answer sets a new one for the write.
    _stream.expires_never();
    const bool keepAlive = request.keep_alive();
    _response.version(request.version());
    HttpRequest call{std::string(request.method_string()), std::string(PathOf(request.target())),
        std::string(request[http::field::authorization]), std::move(request.body()), _peer.loopback, _peer.address};
    // The worker only computes the reply and posts it back, because the stream may be used only on
    // its own executor.
    _services.workers.Post([self = shared_from_this(), call = std::move(call), keepAlive] {
        const Endpoints::Reply reply = self->_services.routes.Answer(call);
        net::post(self->_stream.get_executor(), [self, reply, keepAlive] { self->Answer(reply, keepAlive); });
    });
}

void HttpConnection::Answer(const Endpoints::Reply& reply, bool keepAlive)
{
    // Already set when coming from Dispatch, but a refusal arrives here directly and must also
    // hold off Stop until it is written.
    _answering = true;
    _response.result(static_cast<unsigned>(reply.status));
    _response.set(http::field::content_type, "application/json");
    _response.keep_alive(keepAlive && !_stopping);
    _response.body() = reply.body.dump();
    _response.prepare_payload();
    _stream.expires_after(_services.config.http.requestDeadline);
    http::async_write(_stream, _response, beast::bind_front_handler(&HttpConnection::OnWritten, shared_from_this()));
}

void HttpConnection::OnWritten(beast::error_code error, std::size_t)
{
    // Logged before the resets below, which clear the status, method and path it reports.
    Log(_response.result_int());
    _answering = false;
    _requestBegun = false;
    const bool keepAlive = _response.keep_alive();
    _response = {};
    _method = "-";
    _path = "-";
    if (error || _stopping) {
        return Close();
    }
    if (!keepAlive) {
        return LingerThenClose();
    }
    // Bytes of a pipelined next request may already be in the buffer; AwaitHead looks there before
    // reading more.
    AwaitHead();
}

void HttpConnection::Refuse(const RequestHeadCheck::Refusal& refusal)
{
    // 11 stands for HTTP/1.1 in Beast. It is fixed here because a refused request may never have
    // been parsed.
    _response.version(11);
    Answer(Endpoints::Error(refusal.status, "INVALID_ARGUMENT", refusal.message), false);
}

void HttpConnection::LingerThenClose()
{
    beast::error_code ignored;
    _stream.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    // Set once for the whole drain and not renewed on each read, so a client that keeps sending is
    // still cut off after one second.
    _stream.expires_after(LingerTime);
    DrainUntilClosed();
}

void HttpConnection::DrainUntilClosed()
{
    _buffer.clear();
    _stream.async_read_some(_buffer.prepare(ReadChunk), [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error || self->_stopping) {
            return self->Close();
        }
        self->DrainUntilClosed();
    });
}

void HttpConnection::Close()
{
    beast::error_code ignored;
    _stream.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    _stream.close();
}

void HttpConnection::Log(int status) const
{
    if (!_services.config.accessLog) {
        return;
    }
    // Measured from the request's first byte, so it covers reading, waiting for a worker, the work
    // and writing the reply.
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - _began);
    _services.config.accessLog(AccessLog::Line({_services.config.NowMilliseconds(), _method, _path, status, took, _peer.address}));
}

} // namespace Server
