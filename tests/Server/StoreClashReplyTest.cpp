#include "Support/TempDirectory.h"

#include "Server/AuthStore.h"
#include "Server/Database.h"
#include "Server/Endpoints.h"
#include "Server/FunctionRegistry.h"
#include "Server/PlatformIdentity.h"
#include "Server/ServerConfig.h"
#include "Server/SmsOutbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* Region = "us-central1";
const std::string Secret(32, 's');

// The endpoints over a fresh store with two functions of the test's own: one writes a row whose key
// the caller's account already holds, the other breaks the store's balance check.
class StoreClashReplyTest : public ::testing::Test {
protected:
    static Server::FunctionRegistry ClashingFunctions(Server::Store& store)
    {
        Server::FunctionRegistry functions;
        functions.Add(Region, "addAccountAgain", [&store](Server::CallContext& call, const Server::Payload&) {
            store.Prepare("INSERT INTO accounts (uid, created_at) VALUES (?, 0)").Bind(1, call.uid).Run();
            return nlohmann::json::object();
        });
        functions.Add(Region, "overdraw", [&store](Server::CallContext& call, const Server::Payload&) {
            store.Prepare("UPDATE accounts SET balance = balance - 1 WHERE uid = ?").Bind(1, call.uid).Run();
            return nlohmann::json::object();
        });
        return functions;
    }

    Server::Endpoints::Reply CallAsNewPlayer(const std::string& name)
    {
        const Server::Endpoints::Reply session = endpoints.SignInAnonymously("127.0.0.1");
        const std::string authorization = "Bearer " + session.body.at("idToken").get<std::string>();
        return endpoints.Call(Region, name, authorization, R"({"data": {}})");
    }

    EngineTest::TempDirectory folder;
    Server::ServerConfig config;
    Server::Database database{folder.Path() / "server.db"};
    Server::AuthStore auth{database, Server::TokenSigner(Secret), config.idTokenLifetimeSeconds};
    Server::PlatformIdentity identity{Secret};
    Server::SmsOutbox outbox{folder.Path() / "outbox.jsonl"};
    Server::Endpoints endpoints{{database, auth, identity, outbox, config}, ClashingFunctions(database)};
};

TEST_F(StoreClashReplyTest, AKeyTheStoreAlreadyHoldsIsARefusalNotAServerFault)
{
    const Server::Endpoints::Reply reply = CallAsNewPlayer("addAccountAgain");

    EXPECT_EQ(reply.status, 409) << reply.body.dump();
    EXPECT_EQ(reply.body["error"]["status"], "ALREADY_EXISTS") << reply.body.dump();
}

TEST_F(StoreClashReplyTest, ABrokenCheckStaysTheServersOwnFault)
{
    const Server::Endpoints::Reply reply = CallAsNewPlayer("overdraw");

    EXPECT_EQ(reply.status, 500) << reply.body.dump();
}

} // namespace
