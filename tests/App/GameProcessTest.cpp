/*
 * Starts the real game executable as a child process and judges it by its exit code, its log and
 * the files it leaves in a temporary data folder. GameProcess merges the child's output and errors
 * into one pipe and gathers what it reads in a string. A typical test waits for a log line that
 * shows the game is up, sends a signal, calls Wait and then checks the exit code; others pass a
 * frame count so the run ends by itself. The log is complete only after Wait has read it to the
 * end.
 */
#include "Support/ChildProcess.h"
#include "Support/TempDirectory.h"
#include "Support/WholeFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using EngineTest::ReadWholeFile;

// The limit applies to each wait for more output, not to the whole run, so a game that keeps
// logging can take longer.
constexpr int OutputTimeoutMs = 30000;

// The game executable run headless on a data folder, its log read through a pipe.
class GameProcess {
public:
    GameProcess(const fs::path& dataDir, std::vector<std::string> extra)
    {
        std::vector<std::string> arguments = {KELVARO_GAME_EXECUTABLE, "--headless", "--data-dir", dataDir.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        int output[2];
        // O_CLOEXEC keeps these descriptors from leaking into other programs, such as the second
        // game a test starts while the first still runs.
        if (::pipe2(output, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe");
        }
        EngineTest::ChildProcess::Options options;
        options.output = output[1];
        options.errors = output[1];
        // After the start this process closes its own copy of the write end. Left open, it would
        // keep the pipe from reporting the end of the log when the child exits.
        _pid = EngineTest::ChildProcess::Start(arguments, options);
        ::close(output[1]);
        _output = output[0];
    }
    ~GameProcess()
    {
        // No status means the child has not been collected yet, so it is killed and waited for
        // when a failed assertion leaves a test early. After Wait the process id may belong to
        // another process and must not be signalled.
        if (!_status) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        ::close(_output);
    }

    // Reads the log until a line holds the fragment; false at the end of the log or on time-out.
    bool WaitForLog(const std::string& fragment)
    {
        // The search covers everything read so far, so a fragment split between two reads is still
        // found and one logged earlier returns at once without reading.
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

    // Call this before Wait, while the process id still belongs to the child.
    void Signal(int signal) const { ::kill(_pid, signal); }

    int Wait()
    {
        // A fragment that never appears makes this read to the end of the log. Reading on also
        // keeps a talkative child from blocking on a full pipe before it can exit.
        WaitForLog("\n\n-- the log never holds this --");
        _status = EngineTest::ChildProcess::Wait(_pid);
        return *_status;
    }

    const std::string& Log() const { return _log; }

private:
    pid_t _pid = -1;
    int _output = -1;
    std::string _log;
    // Holds the raw wait status, which ExitedWith decodes; empty until Wait has run.
    std::optional<int> _status;
};

// Death by a signal does not count as an exit, so a game killed outright by SIGTERM fails the
// check for code 0.
bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

class GameProcessTest : public ::testing::Test {
protected:
    fs::path Store() const { return data.Path() / "prefs.json"; }
    // The fixture outlives the local GameProcess objects of a test, so the folder is still there
    // while their destructors stop the game.
    EngineTest::TempDirectory data;
};

// Progress since the last autosave is saved by the quit, however the run is asked to end.
TEST_F(GameProcessTest, TerminationSignalsEndTheRunThroughTheQuitSave)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        // Without this, the store saved in the SIGTERM round could satisfy the check in the SIGINT
        // round.
        fs::remove(Store());
        GameProcess game(data.Path(), {"--scene", "Play"});
        ASSERT_TRUE(game.WaitForLog("GameManager ready")) << game.Log();
        game.Signal(signal);
        const int status = game.Wait();
        EXPECT_TRUE(ExitedWith(status, 0)) << game.Log();
        EXPECT_NE(ReadWholeFile(Store()).find("\"kr_coins\""), std::string::npos);
    }
}

TEST_F(GameProcessTest, AnUnknownSceneIsRefusedWithTheNamesThatExist)
{
    GameProcess game(data.Path(), {"--scene", "Nope"});
    // A scene name that does not exist ends with 2, while the failures in the later tests end with
    // 1.
    EXPECT_TRUE(ExitedWith(game.Wait(), 2));
    EXPECT_NE(game.Log().find("no scene named 'Nope'; the scenes are 'Menu', 'Play'"), std::string::npos) << game.Log();
}

TEST_F(GameProcessTest, SecondGameOnTheSameDataFolderSaysSoAndStops)
{
    GameProcess first(data.Path(), {"--scene", "Play"});
    // The first game has to be up before the second starts, or either of them could be the one
    // that gets the folder.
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
    // /dev/full can be opened, but every write to it fails as if the disk were full.
    const std::vector<Case> cases = {
        {"screenshot to a full disk", {"--screenshot", "/dev/full"}, true},
        {"store that cannot be read, so is never saved over", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Store());
        if (!c.storeReadable) {
            // The link's target is its own file name, so it points at itself and cannot be opened,
            // not even by root, whom file permissions would not stop.
            fs::create_symlink(Store().filename(), Store());
        }
        std::vector<std::string> options = {"--frames", "5"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        GameProcess game(data.Path(), options);
        EXPECT_TRUE(ExitedWith(game.Wait(), 1)) << game.Log();
    }
}

TEST_F(GameProcessTest, AReadOnlyDataFolderSaysItCannotBeWritten)
{
    fs::path folder = data.Path() / "read-only";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(folder.c_str(), W_OK) == 0) {
        // Root writes a read-only folder all the same; sysfs takes no new file from anyone.
        folder = "/sys/kernel";
        if (!fs::is_directory(folder)) {
            GTEST_SKIP() << "no folder here that this user cannot write";
        }
    }
    GameProcess game(folder, {"--frames", "1"});
    EXPECT_TRUE(ExitedWith(game.Wait(), 1));
    EXPECT_NE(game.Log().find("the data folder " + folder.string() + " cannot be written"), std::string::npos) << game.Log();
    EXPECT_EQ(game.Log().find("is taken"), std::string::npos) << game.Log();
    // The path is spelled out because folder may have become /sys/kernel by now.
    fs::permissions(data.Path() / "read-only", fs::perms::owner_all);
}

// The player's progress lives beside the embedded server's files; a damaged one of those never
// stops the game: it is put aside, a fresh one starts and the player is told.
TEST_F(GameProcessTest, ADamagedEmbeddedStoreIsPutAsideAndTheGameStillStarts)
{
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const fs::path&)> damage;
    };
    const auto overwrite = [](std::string contents) {
        // The inner function copies the contents, since the outer parameter is gone by the time
        // the damage is done.
        return [contents](const fs::path& file) { std::ofstream(file, std::ios::binary | std::ios::trunc) << contents; };
    };
    const std::vector<Case> cases = {
        {"random bytes", "kelvaro-server.db", overwrite(std::string(8192, '\x5a'))},
        {"a zeroed first page", "kelvaro-server.db", [](const fs::path& file) {
             // Opening for both reading and writing keeps the rest of the file; opening for
             // writing alone would empty it.
             std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
             stream << std::string(4096, '\0');
         }},
        {"a folder in its place", "kelvaro-server.db", [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         }},
        {"an unknown schema version", "kelvaro-server.db", [](const fs::path& file) {
             // user_version sits at bytes 60..63 of the header, big-endian.
             std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
             // The bytes make 3 * 256 + 231 = 999. The explicit length 4 is needed because the
             // text begins with zero bytes, which would otherwise end it at once.
             stream.seekp(60);
             stream << std::string("\x00\x00\x03\xe7", 4);
         }},
        {"an empty key file", "kelvaro-server.key", overwrite("")},
        {"a garbled key file", "kelvaro-server.key", overwrite("not a key\n")},
    };
    // One undamaged run makes the files that every case copies, so each starts from the same
    // signed-in state and damages only its own copy.
    const fs::path played = data.Path() / "played";
    {
        GameProcess first(played, {});
        ASSERT_TRUE(first.WaitForLog("[AuthManager] ready")) << first.Log();
        first.Signal(SIGTERM);
        ASSERT_TRUE(ExitedWith(first.Wait(), 0)) << first.Log();
    }
    // A leftover write-ahead log could supply intact pages in place of the damaged ones. Removing
    // a file that does not exist is no error.
    for (const char* journal : {"kelvaro-server.db-wal", "kelvaro-server.db-shm", ".lock"}) {
        fs::remove(played / journal);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the folder name, so names must be unique and free of slashes.
        const fs::path folder = data.Path() / c.name;
        fs::copy(played, folder, fs::copy_options::recursive);
        c.damage(folder / c.file);
        GameProcess second(folder, {});
        ASSERT_TRUE(second.WaitForLog("[AuthManager] ready · signed-in=True")) << second.Log();
        second.Signal(SIGTERM);
        EXPECT_TRUE(ExitedWith(second.Wait(), 0)) << second.Log();
        // A store the server refuses is the one put aside; one it can still use is kept.
        if (second.Log().find("cannot open the game server's store") != std::string::npos) {
            EXPECT_NE(second.Log().find("moved the game server's " + (folder / c.file).string() + " aside"), std::string::npos) << second.Log();
        }
    }
}

TEST_F(GameProcessTest, StaleTemporaryFolderDoesNotBlockSaving)
{
    // A folder with this name cannot be opened as a file for writing, so the save has to get past
    // it.
    fs::create_directory(data.Path() / "prefs.json.tmp");
    GameProcess game(data.Path(), {"--scene", "Play", "--frames", "5"});
    EXPECT_TRUE(ExitedWith(game.Wait(), 0)) << game.Log();
    EXPECT_NE(ReadWholeFile(Store()).find("\"kr_coins\""), std::string::npos);
}

} // namespace
