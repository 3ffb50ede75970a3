#include "Server/ServerCommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

using Server::ServerCommandLine;

TEST(ServerCommandLineTest, ReadsThePortTheStoreTheHostAndDevelopmentMode)
{
    const auto parsed = ServerCommandLine::Parse({"--port", "0", "--db", "/tmp/k.db", "--host", "0.0.0.0", "--dev"});
    ASSERT_TRUE(parsed.config) << parsed.error;
    EXPECT_EQ(parsed.config->port, 0);
    EXPECT_EQ(parsed.config->database, "/tmp/k.db");
    EXPECT_EQ(parsed.config->host, "0.0.0.0");
    EXPECT_TRUE(parsed.config->development);
    EXPECT_FALSE(ServerCommandLine::Parse({"--port", "8080", "--db", "k.db"}).config->development);
}

TEST(ServerCommandLineTest, TheIdentityStandInIsOnOnlyWhenNamed)
{
    EXPECT_FALSE(ServerCommandLine::Parse({"--port", "0", "--db", "k.db", "--platform-client-id", "web"}).config->identityStandIn);
    const auto parsed = ServerCommandLine::Parse({"--port", "0", "--db", "k.db", "--platform-client-id", "web", "--identity-stand-in"});
    ASSERT_TRUE(parsed.config) << parsed.error;
    EXPECT_TRUE(parsed.config->identityStandIn);
}

TEST(ServerCommandLineTest, RefusesMissingAndBadValues)
{
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {}, {"--port", "8080"}, {"--db", "k.db"}, {"--port", "65536", "--db", "k.db"}, {"--port", "x", "--db", "k.db"}, {"--verbose"}}) {
        EXPECT_FALSE(ServerCommandLine::Parse(arguments).config) << (arguments.empty() ? "" : arguments[0]);
    }
}

TEST(ServerCommandLineTest, APostgresqlUrlRunsOnPostgresqlAndNeedsASecretFile)
{
    for (const std::string url : {"postgresql://kelvaro@db:5432/kelvaro", "postgres://kelvaro@db/kelvaro"}) {
        const auto parsed = ServerCommandLine::Parse({"--port", "0", "--db", url, "--secret-file", "/etc/kelvaro/server.key"});
        ASSERT_TRUE(parsed.config) << parsed.error;
        EXPECT_EQ(parsed.config->databaseUrl, url);
        EXPECT_TRUE(parsed.config->database.empty());
        EXPECT_EQ(parsed.config->secretFile, "/etc/kelvaro/server.key");
        EXPECT_EQ(parsed.config->SmsOutboxPath(), "/etc/kelvaro/kelvaro-sms-outbox.jsonl");
    }
    const auto keyless = ServerCommandLine::Parse({"--port", "0", "--db", "postgresql://kelvaro@db/kelvaro"});
    EXPECT_FALSE(keyless.config);
    EXPECT_NE(keyless.error.find("--secret-file"), std::string::npos) << keyless.error;
    const auto file = ServerCommandLine::Parse({"--port", "0", "--db", "postgresql.db", "--secret-file", "k.key"});
    ASSERT_TRUE(file.config) << file.error;
    EXPECT_EQ(file.config->database, "postgresql.db") << "a file name is a SQLite store";
    EXPECT_TRUE(file.config->databaseUrl.empty());
}

TEST(ServerCommandLineTest, WritesAnAccessLogUnlessQuiet)
{
    EXPECT_TRUE(ServerCommandLine::Parse({"--port", "0", "--db", "k.db"}).config->accessLog);
    EXPECT_FALSE(ServerCommandLine::Parse({"--port", "0", "--quiet", "--db", "k.db"}).config->accessLog);
}

TEST(ServerCommandLineTest, HelpPrintsEveryOptionAndSucceeds)
{
    EXPECT_TRUE(ServerCommandLine::Parse({"--port", "x", "--help"}).help);
    FILE* output = ::popen(KELVARO_SERVER_BINARY " --help", "r");
    ASSERT_NE(output, nullptr);
    std::string printed;
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, output) != nullptr) {
        printed += chunk;
    }
    const int status = ::pclose(output);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (const char* option : {"--port", "--db", "--secret-file", "--host", "--platform-client-id", "--dev", "--quiet", "--help"}) {
        EXPECT_NE(printed.find(option), std::string::npos) << option;
    }
}
