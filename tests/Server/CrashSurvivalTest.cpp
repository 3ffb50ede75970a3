#include "RawHttpConnection.h"
#include "Support/TempDirectory.h"
#include "Support/WireClient.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

extern char** environ;

namespace {

// kelvaro-server run as its own process, as the README runs it.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& database)
    {
        int out[2];
        if (::pipe(out) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string db = database.string();
        const char* argv[] = {KELVARO_SERVER_BINARY, "--port", "0", "--db", db.c_str(), nullptr};
        if (posix_spawn(&_pid, KELVARO_SERVER_BINARY, &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            throw std::runtime_error("cannot start kelvaro-server");
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        _output = ::fdopen(out[0], "r");
        char line[256] = {};
        if (std::fgets(line, sizeof line, _output) == nullptr) {
            throw std::runtime_error("kelvaro-server printed nothing");
        }
        const std::string first(line);
        const std::string prefix = "listening on ";
        if (first.rfind(prefix, 0) != 0) {
            throw std::runtime_error("unexpected first line: " + first);
        }
        _url = first.substr(prefix.size(), first.find_last_not_of("\r\n") + 1 - prefix.size());
    }
    ~ServerProcess()
    {
        if (_pid > 0) {
            Kill(SIGKILL);
        }
        std::fclose(_output);
    }

    int Kill(int signal)
    {
        ::kill(_pid, signal);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        return status;
    }

    // The exit status, or none when the process is still running once the bound has passed.
    std::optional<int> SignalAndWait(int signal, std::chrono::milliseconds bound)
    {
        ::kill(_pid, signal);
        const auto deadline = std::chrono::steady_clock::now() + bound;
        int status = 0;
        while (::waitpid(_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        _pid = -1;
        return status;
    }

    const std::string& Url() const { return _url; }
    int Port() const { return std::stoi(_url.substr(_url.rfind(':') + 1)); }

private:
    pid_t _pid = -1;
    FILE* _output = nullptr;
    std::string _url;
};

std::string Nonce(int n)
{
    std::string digits = std::to_string(n);
    return std::string(32 - digits.size(), '0') + digits;
}

} // namespace

TEST(CrashSurvivalTest, AKilledServerLosesNoEarnItAnswered)
{
    EngineTest::TempDirectory folder;
    const std::filesystem::path database = folder.Path() / "server.db";
    std::string token;
    std::int64_t answered = 0;
    {
        ServerProcess first(database);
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
    ServerProcess second(database);
    const EngineTest::WireClient wire(second.Url());
    EXPECT_EQ(answered, 3000);
    EXPECT_EQ(wire.Call(token, "getUserState", nlohmann::json::object()).Result()["tokenBalance"], answered) << "same secret, same store";
    EXPECT_TRUE(wire.Call(token, "syncTokenEarn", {{"reason", "mission"}, {"amount", 100}, {"clientNonce", Nonce(29)}}).Result()["duplicated"]);
}

TEST(CrashSurvivalTest, SigtermStopsTheServerCleanly)
{
    EngineTest::TempDirectory folder;
    ServerProcess server(folder.Path() / "server.db");
    const int status = server.Kill(SIGTERM);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The request deadline is ten seconds and a client may trickle a byte at a time for longer; a stop
// closes what is left within about a second however the clients behave.
TEST(CrashSurvivalTest, SigtermStopsTheServerPromptlyWhateverItsClientsDo)
{
    EngineTest::TempDirectory folder;
    ServerProcess server(folder.Path() / "server.db");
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
