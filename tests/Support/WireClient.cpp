/*
 * Sends single HTTP requests and returns status and parsed JSON. SignInAnonymously and Call are
 * thin layers over Send. An error status from the server comes back as a Reply; only a missing
 * answer makes Send throw.
 */
#include "Support/WireClient.h"

#include <httplib.h>

#include <stdexcept>

namespace EngineTest {

std::string WireClient::Reply::Error() const
{
    // Checks for an object first, as a body that was not JSON is none and so gives an empty
    // string. An error without a status name gives "?".
    return body.is_object() && body.contains("error") ? body["error"].value("status", std::string("?")) : std::string();
}

WireClient::Reply WireClient::Send(const std::string& method, const std::string& path, const std::string& body, const std::string& idToken) const
{
    // A new client for each request, so no connection is carried from one call to the next.
    httplib::Client client(_baseUrl);
    client.set_read_timeout(10, 0);
    client.set_tcp_nodelay(true);
    httplib::Headers headers;
    if (!idToken.empty()) {
        headers.emplace("Authorization", "Bearer " + idToken);
    }
    // Any method other than these three is sent as POST, and GET ignores the body.
    httplib::Result result = method == "GET" ? client.Get(path, headers)
        : method == "PUT"                    ? client.Put(path, headers, body, "application/json")
        : method == "PATCH"                  ? client.Patch(path, headers, body, "application/json")
                                             : client.Post(path, headers, body, "application/json");
    if (!result) {
        throw std::runtime_error("no answer from " + _baseUrl + path + ": " + httplib::to_string(result.error()));
    }
    // Parsing with exceptions off turns an empty or malformed body into a discarded value, so the
    // status still reaches the caller.
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

nlohmann::json WireClient::SignInAnonymously() const
{
    const Reply reply = Send("POST", "/v1/auth/anonymous", "");
    if (reply.status != 200) {
        throw std::runtime_error("anonymous sign-in failed: " + reply.body.dump());
    }
    return reply.body;
}

WireClient::Reply WireClient::Call(const std::string& idToken, const std::string& name, const nlohmann::json& data) const
{
    // The payload travels under a "data" key: 5 is sent as an object whose "data" is 5.
    return Send("POST", "/v1/functions/us-central1/" + name, nlohmann::json{{"data", data}}.dump(), idToken);
}

} // namespace EngineTest
