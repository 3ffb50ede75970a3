#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Client;
}

namespace Platform::Backend {

// JSON over HTTP/1.1 to the game server. Blocking; used from the backend worker thread only.
// Connecting is bounded by a short time-out, so a server that is down fails a call fast. Each
// request opens its own connection: cheap on loopback, and never a stale kept-alive socket.
class HttpTransport {
public:
    struct Response {
        int status = 0;
        nlohmann::ordered_json body;
    };

    // An empty base URL: no server configured; every request fails as a network error.
    explicit HttpTransport(std::string baseUrl);
    ~HttpTransport();

    // Throws a network BackendError when the server cannot be reached or answers no JSON.
    Response Send(const std::string& method, const std::string& path, const std::optional<nlohmann::ordered_json>& body,
        const std::string& bearerToken = {}, const std::string& attestationToken = {});

    // The server's error reply as a BackendError of the given type; the server's status and message.
    static std::exception_ptr ErrorOf(const Response& response, const std::string& typeName);
    // One path segment, percent-encoded.
    static std::string Segment(const std::string& text);

    const std::string& BaseUrl() const { return _baseUrl; }

private:
    std::string _baseUrl;
    std::unique_ptr<httplib::Client> _client;
};

} // namespace Platform::Backend
