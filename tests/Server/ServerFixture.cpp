#include "ServerFixture.h"

Server::ServerConfig ServerFixture::Config() const
{
    Server::ServerConfig config;
    config.development = true;
    return config;
}

void ServerFixture::SetUp()
{
    server.emplace(Config());
    wire.emplace(server->BaseUrl());
}

ServerFixture::Player ServerFixture::NewPlayer() const
{
    const nlohmann::json session = wire->SignInAnonymously();
    return {session.at("uid"), session.at("idToken"), session.at("refreshToken")};
}

EngineTest::WireClient::Reply ServerFixture::Call(const Player& player, const std::string& name, const nlohmann::json& data) const
{
    return wire->Call(player.idToken, name, data);
}

std::int64_t ServerFixture::Balance(const Player& player) const
{
    return Call(player, "getUserState").Result().at("tokenBalance").get<std::int64_t>();
}

void ServerFixture::Grant(const Player& player, std::int64_t amount) const
{
    ASSERT_EQ(Call(player, "devGrantTokens", {{"amount", amount}}).status, 200);
}

void ServerFixture::MarkPhoneVerified(const Player& player, const std::string& number) const
{
    server->WithStore([&](Server::SqlSession& store) {
        store.Prepare("UPDATE accounts SET verified_phone = ?1 WHERE uid = ?2").Bind(1, number).Bind(2, player.uid).Run();
    });
}

void ServerFixture::PassGates(const Player& player, const std::string& number) const
{
    MarkPhoneVerified(player, number);
    const std::string path = "/v1/documents/users/" + player.uid;
    ASSERT_EQ(wire->Send("PUT", path, R"({"fields": {"Email": "", "PhoneVerified": false, "AttestedAdult": false}})", player.idToken).status, 200);
    const nlohmann::json gates{{"fields",
        {{"Email", "player@mail.example"}, {"AttestedAdult", true}, {"AttestedAt", {{"seconds", 1'750'000'000}, {"nanos", 0}}},
            {"PhoneNumber", number}, {"PhoneVerified", true}}}};
    const EngineTest::WireClient::Reply reply = wire->Send("PATCH", path, gates.dump(), player.idToken);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
}

std::int64_t ServerFixture::CountRows(const std::string& sqlWithOneUidParameter, const std::string& uid) const
{
    std::int64_t count = -1;
    server->WithStore([&](Server::SqlSession& store) { count = store.Prepare(sqlWithOneUidParameter).Bind(1, uid).ScalarInt().value_or(-1); });
    return count;
}
