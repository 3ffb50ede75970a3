#include "Server/GameServer.h"

#include "Support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>

TEST(PostgresStoreTest, ADatabaseTheServerCannotReachStopsTheStartWithoutShowingThePassword)
{
    EngineTest::TempDirectory folder;
    Server::ServerConfig config;
    // Port 1 on loopback: nothing listens there.
    config.databaseUrl = "postgresql://kelvaro:s3cret@127.0.0.1:1/kelvaro?connect_timeout=5";
    config.secretFile = folder.Path() / "server.key";
    std::string failure;
    try {
        Server::GameServer server(config);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    EXPECT_NE(failure.find("cannot connect to the database postgresql://kelvaro:***@127.0.0.1:1/kelvaro"), std::string::npos) << failure;
    EXPECT_EQ(failure.find("s3cret"), std::string::npos) << failure;
}
