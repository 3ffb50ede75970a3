#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace EngineTest {

// Speaks the game server's wire protocol directly, as another client or tool would.
class WireClient {
public:
    struct Reply {
        int status = 0;
        nlohmann::json body;

        // The wire status name of an error reply ("" for a success).
        std::string Error() const;
        const nlohmann::json& Result() const { return body.at("result"); }
    };

    explicit WireClient(std::string baseUrl) : _baseUrl(std::move(baseUrl)) {}

    Reply Send(const std::string& method, const std::string& path, const std::string& body, const std::string& idToken = {}) const;
    // A new anonymous account's session reply.
    nlohmann::json SignInAnonymously() const;
    Reply Call(const std::string& idToken, const std::string& name, const nlohmann::json& data) const;

private:
    std::string _baseUrl;
};

} // namespace EngineTest
