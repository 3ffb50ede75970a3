#include "ServerFixture.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

// A second connection to the store, as an operator's tool would open one.
void WithStore(const std::filesystem::path& file, const std::function<void(sqlite3*)>& work)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        throw std::runtime_error("cannot open the store");
    }
    sqlite3_busy_timeout(db, 5000);
    work(db);
    sqlite3_close(db);
}

} // namespace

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
    WithStore(server->DatabaseFile(), [&](sqlite3* db) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "UPDATE accounts SET verified_phone = ? WHERE uid = ?", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, number.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, player.uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(statement);
        sqlite3_finalize(statement);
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
    WithStore(server->DatabaseFile(), [&](sqlite3* db) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sqlWithOneUidParameter.c_str(), -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    });
    return count;
}
