#include "RawHttpConnection.h"
#include "Support/ServerProcess.h"
#include "Support/TempDirectory.h"
#include "Support/TestStore.h"
#include "Support/WireClient.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

namespace {

// kelvaro-server on its own SQLite store.
class SqliteServer : public EngineTest::ServerProcess {
public:
    explicit SqliteServer(const std::filesystem::path& database) : EngineTest::ServerProcess(KELVARO_SERVER_BINARY, {"--db", database.string()}) {}
};

std::string Nonce(int n)
{
    std::string digits = std::to_string(n);
    return std::string(32 - digits.size(), '0') + digits;
}

} // namespace

TEST(CrashSurvivalTest, AKilledServerLosesNoEarnItAnswered)
{
    KELVARO_SQLITE_ONLY("kelvaro-server runs here on a store file");
    EngineTest::TempDirectory folder;
    const std::filesystem::path database = folder.Path() / "server.db";
    std::string token;
    std::int64_t answered = 0;
    {
        SqliteServer first(database);
        const EngineTest::WireClient wire(first.Url());
        token = wire.SignInAnonymously().at("idToken");
        for (int i = 0; i < 30; ++i) {
            answered = wire.Call(token, "syncTokenEarn", {{"reason", "mission"}, {"amount", 100}, {"clientNonce", Nonce(i)}})
                           .Result()
                           .at("newBalance");
        }
        const int status = first.Kill(SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    SqliteServer second(database);
    const EngineTest::WireClient wire(second.Url());
    EXPECT_EQ(answered, 3000);
    EXPECT_EQ(wire.Call(token, "getUserState", nlohmann::json::object()).Result()["tokenBalance"], answered) << "same secret, same store";
    EXPECT_TRUE(wire.Call(token, "syncTokenEarn", {{"reason", "mission"}, {"amount", 100}, {"clientNonce", Nonce(29)}}).Result()["duplicated"]);
}

TEST(CrashSurvivalTest, SigtermStopsTheServerCleanly)
{
    KELVARO_SQLITE_ONLY("kelvaro-server runs here on a store file");
    EngineTest::TempDirectory folder;
    SqliteServer server(folder.Path() / "server.db");
    const int status = server.Kill(SIGTERM);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The request deadline is ten seconds and a client may trickle a byte at a time for longer; a stop
// closes what is left within about a second however the clients behave.
TEST(CrashSurvivalTest, SigtermStopsTheServerPromptlyWhateverItsClientsDo)
{
    KELVARO_SQLITE_ONLY("kelvaro-server runs here on a store file");
    EngineTest::TempDirectory folder;
    SqliteServer server(folder.Path() / "server.db");
    RawHttpConnection idle(server.Port());
    RawHttpConnection keptAlive(server.Port());
    keptAlive.Send("GET /v1/health HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(keptAlive.ReadResponse());
    RawHttpConnection halfSent(server.Port());
    halfSent.Send("POST /v1/auth/refresh HTTP/1.1\r\nContent-Length: 100\r\n\r\n{");
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        RawHttpConnection trickling(server.Port());
        trickling.Send("GET /v1/health HTTP/1.1\r\n");
        for (int i = 0; i < 300 && !done && trickling.Send("X"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::optional<int> status = server.SignalAndWait(SIGTERM, std::chrono::seconds(5));
    done = true;
    trickle.join();
    ASSERT_TRUE(status) << "still running 5 s after SIGTERM";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}
