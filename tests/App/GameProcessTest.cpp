#include "Support/TempDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int OutputTimeoutMs = 30000;

std::string ReadAll(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

// The game executable run headless on a data folder, its log read through a pipe.
class GameProcess {
public:
    GameProcess(const fs::path& dataDir, std::vector<std::string> extra)
    {
        std::vector<std::string> arguments = {KELVARO_GAME_EXECUTABLE, "--headless", "--data-dir", dataDir.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        int output[2];
        if (::pipe2(output, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe");
        }
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(output[1], STDERR_FILENO);
            ::dup2(output[1], STDOUT_FILENO);
            std::vector<char*> argv;
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(output[1]);
        _output = output[0];
    }
    ~GameProcess()
    {
        if (!_status) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        ::close(_output);
    }

    // Reads the log until a line holds the fragment; false at the end of the log or on time-out.
    bool WaitForLog(const std::string& fragment)
    {
        while (_log.find(fragment) == std::string::npos) {
            pollfd ready{_output, POLLIN, 0};
            char buffer[4096];
            if (::poll(&ready, 1, OutputTimeoutMs) <= 0) {
                return false;
            }
            const ssize_t count = ::read(_output, buffer, sizeof buffer);
            if (count <= 0) {
                return false;
            }
            _log.append(buffer, static_cast<std::size_t>(count));
        }
        return true;
    }

    void Signal(int signal) const { ::kill(_pid, signal); }

    int Wait()
    {
        WaitForLog("\n\n-- the log never holds this --");
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _status = status;
        return status;
    }

    const std::string& Log() const { return _log; }

private:
    pid_t _pid = -1;
    int _output = -1;
    std::string _log;
    std::optional<int> _status;
};

bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

class GameProcessTest : public ::testing::Test {
protected:
    fs::path Store() const { return data.Path() / "prefs.json"; }
    EngineTest::TempDirectory data;
};

// Progress since the last autosave is saved by the quit, however the run is asked to end.
TEST_F(GameProcessTest, TerminationSignalsEndTheRunThroughTheQuitSave)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove(Store());
        GameProcess game(data.Path(), {"--scene", "Play"});
        ASSERT_TRUE(game.WaitForLog("GameManager ready")) << game.Log();
        game.Signal(signal);
        const int status = game.Wait();
        EXPECT_TRUE(ExitedWith(status, 0)) << game.Log();
        EXPECT_NE(ReadAll(Store()).find("\"kr_coins\""), std::string::npos);
    }
}

TEST_F(GameProcessTest, AnUnknownSceneIsRefusedWithTheNamesThatExist)
{
    GameProcess game(data.Path(), {"--scene", "Nope"});
    EXPECT_TRUE(ExitedWith(game.Wait(), 2));
    EXPECT_NE(game.Log().find("no scene named 'Nope'; the scenes are 'Menu', 'Play'"), std::string::npos) << game.Log();
}

TEST_F(GameProcessTest, SecondGameOnTheSameDataFolderSaysSoAndStops)
{
    GameProcess first(data.Path(), {"--scene", "Play"});
    ASSERT_TRUE(first.WaitForLog("GameManager ready")) << first.Log();
    GameProcess second(data.Path(), {"--frames", "1"});
    EXPECT_TRUE(ExitedWith(second.Wait(), 1));
    EXPECT_NE(second.Log().find("the data folder is taken: " + data.Path().string() + " is in use by process"), std::string::npos)
        << second.Log();
    first.Signal(SIGTERM);
    EXPECT_TRUE(ExitedWith(first.Wait(), 0)) << first.Log();
}

TEST_F(GameProcessTest, WhatCannotBeWrittenAtTheEndFailsTheRun)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool storeReadable;
    };
    const std::vector<Case> cases = {
        {"screenshot to a full disk", {"--screenshot", "/dev/full"}, true},
        {"store that cannot be read, so is never saved over", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Store());
        if (!c.storeReadable) {
            fs::create_symlink(Store().filename(), Store());
        }
        std::vector<std::string> options = {"--frames", "5"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        GameProcess game(data.Path(), options);
        EXPECT_TRUE(ExitedWith(game.Wait(), 1)) << game.Log();
    }
}

TEST_F(GameProcessTest, StaleTemporaryFolderDoesNotBlockSaving)
{
    fs::create_directory(data.Path() / "prefs.json.tmp");
    GameProcess game(data.Path(), {"--scene", "Play", "--frames", "5"});
    EXPECT_TRUE(ExitedWith(game.Wait(), 0)) << game.Log();
    EXPECT_NE(ReadAll(Store()).find("\"kr_coins\""), std::string::npos);
}

} // namespace
