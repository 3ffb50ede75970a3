#pragma once

#include "Support/LiveServer.h"
#include "Support/WireClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// A live server on loopback with a wire client, and anonymous players made on it.
class ServerFixture : public ::testing::Test {
protected:
    struct Player {
        std::string uid;
        std::string idToken;
        std::string refreshToken;
    };

    // The server's settings for this suite, before it starts.
    virtual Server::ServerConfig Config() const;

    void SetUp() override;

    Player NewPlayer() const;
    EngineTest::WireClient::Reply Call(const Player& player, const std::string& name, const nlohmann::json& data = nlohmann::json::object()) const;
    std::int64_t Balance(const Player& player) const;
    void Grant(const Player& player, std::int64_t amount) const;
    // What the auth store would hold after a phone verification (a step of another part of the server).
    void MarkPhoneVerified(const Player& player, const std::string& number) const;
    // The player's document with every redemption gate passed.
    void PassGates(const Player& player, const std::string& number = "+15555550123") const;
    std::int64_t CountRows(const std::string& sqlWithOneUidParameter, const std::string& uid) const;

    std::optional<EngineTest::LiveServer> server;
    std::optional<EngineTest::WireClient> wire;
};
