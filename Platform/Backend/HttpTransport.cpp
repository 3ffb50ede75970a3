/*
 * Sends one JSON request at a time through an httplib client and hands back the status with the
 * parsed body. Send throws only for failures of the exchange itself; an HTTP error status comes
 * back as a normal Response, and the caller decides whether to turn it into an exception with
 * ErrorOf. Callers build their paths with Segment before calling Send.
 */
#include "Platform/Backend/HttpTransport.h"

#include "Platform/Backend/BackendError.h"

#include <httplib.h>

namespace Platform::Backend {

namespace {

constexpr int ConnectTimeoutSeconds = 3;
constexpr int ReadTimeoutSeconds = 15;

httplib::Result Dispatch(httplib::Client& client, const std::string& method, const std::string& path, const httplib::Headers& headers,
    const std::string& body)
{
    constexpr const char* Json = "application/json";
    if (method == "GET") {
        return client.Get(path, headers);
    }
    if (method == "PUT") {
        return client.Put(path, headers, body, Json);
    }
    if (method == "PATCH") {
        return client.Patch(path, headers, body, Json);
    }
    // Any method not matched above is sent as POST.
    return client.Post(path, headers, body, Json);
}

} // namespace

HttpTransport::HttpTransport(std::string baseUrl) : _baseUrl(std::move(baseUrl))
{
    // With no address _client stays null, which Send checks before using it.
    if (_baseUrl.empty()) {
        return;
    }
    _client = std::make_unique<httplib::Client>(_baseUrl);
    // The second argument is the microseconds part of the time-out.
    _client->set_connection_timeout(ConnectTimeoutSeconds, 0);
    _client->set_read_timeout(ReadTimeoutSeconds, 0);
    _client->set_write_timeout(ReadTimeoutSeconds, 0);
    // Small requests go out at once instead of waiting to be merged with later data.
    _client->set_tcp_nodelay(true);
}

// Defined here because the header only forward-declares httplib::Client, and unique_ptr needs the
// complete type to delete it.
HttpTransport::~HttpTransport() = default;

HttpTransport::Response HttpTransport::Send(const std::string& method, const std::string& path, const std::optional<nlohmann::ordered_json>& body,
    const std::string& bearerToken, const std::string& attestationToken)
{
    if (_client == nullptr || !_client->is_valid()) {
        throw BackendError::Network(_baseUrl.empty() ? "no game server is configured" : "the game server address " + _baseUrl + " is not valid");
    }
    httplib::Headers headers;
    if (!bearerToken.empty()) {
        headers.emplace("Authorization", "Bearer " + bearerToken);
    }
    if (!attestationToken.empty()) {
        headers.emplace("X-App-Attestation", attestationToken);
    }
    const httplib::Result result = Dispatch(*_client, method, path, headers, body ? body->dump() : std::string());
    if (!result) {
        throw BackendError::Network("the game server at " + _baseUrl + " cannot be reached (" + httplib::to_string(result.error()) + ")");
    }
    // The last argument turns parse exceptions off, so bad JSON comes back as a discarded value.
    // An empty body is discarded too, even with status 200.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(result->body, nullptr, false);
    if (parsed.is_discarded()) {
        throw BackendError::Network("the game server answered HTTP " + std::to_string(result->status) + " without JSON");
    }
    return {result->status, std::move(parsed)};
}

// Each missing or mistyped part falls back on its own, so a reply of any shape gives a usable
// error: status 503 with body {} reads "the server answered HTTP 503 (INTERNAL)".
std::exception_ptr HttpTransport::ErrorOf(const Response& response, const std::string& typeName)
{
    const nlohmann::ordered_json error = response.body.is_object() && response.body.contains("error") && response.body["error"].is_object()
        ? response.body["error"]
        : nlohmann::ordered_json::object();
    const std::string status = error.contains("status") && error["status"].is_string() ? error["status"].get<std::string>() : "INTERNAL";
    const std::string message = error.contains("message") && error["message"].is_string() ? error["message"].get<std::string>()
                                                                                           : "the server answered HTTP " + std::to_string(response.status);
    return std::make_exception_ptr(BackendError(typeName, message + " (" + status + ")", status));
}

std::string HttpTransport::Segment(const std::string& text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    // The unsigned type keeps bytes above 127 non-negative, as isalnum and the index into Hex
    // need.
    for (unsigned char c : text) {
        if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // High four bits first, then the low four: a slash is 0x2F, so it becomes %2F.
            encoded += Hex[c >> 4];
            encoded += Hex[c & 0x0F];
        }
    }
    return encoded;
}

} // namespace Platform::Backend
