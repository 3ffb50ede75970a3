#include "RawHttpConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

RawHttpConnection::RawHttpConnection(int port) : _socket(::socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (_socket < 0 || ::connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect to the server");
    }
}

RawHttpConnection::~RawHttpConnection() { ::close(_socket); }

bool RawHttpConnection::Send(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool RawHttpConnection::ReadMore(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd waiting{_socket, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
        return false;
    }
    char chunk[16 * 1024];
    const ssize_t received = ::recv(_socket, chunk, sizeof chunk, 0);
    if (received <= 0) {
        return false;
    }
    _received.append(chunk, static_cast<std::size_t>(received));
    return true;
}

std::optional<RawHttpConnection::Response> RawHttpConnection::ReadResponse(std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        const std::size_t headEnd = _received.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            const std::string head = _received.substr(0, headEnd);
            const std::size_t lengthAt = head.find("Content-Length: ");
            const std::size_t length = lengthAt == std::string::npos ? 0 : std::stoul(head.substr(lengthAt + 16));
            if (_received.size() >= headEnd + 4 + length) {
                Response response{std::stoi(head.substr(head.find(' ') + 1, 3)), _received.substr(headEnd + 4, length)};
                _received.erase(0, headEnd + 4 + length);
                return response;
            }
        }
        if (!ReadMore(deadline)) {
            return std::nullopt;
        }
    }
}

bool RawHttpConnection::ClosedByServer(std::chrono::milliseconds bound)
{
    const std::size_t held = _received.size();
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (ReadMore(deadline)) {
    }
    if (_received.size() != held) {
        return false;
    }
    pollfd waiting{_socket, POLLIN, 0};
    if (::poll(&waiting, 1, 0) <= 0) {
        return false;
    }
    char byte = 0;
    return ::recv(_socket, &byte, 1, MSG_DONTWAIT) <= 0;
}
