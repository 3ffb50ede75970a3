#include "Engine/Storage/PlayerPrefs.h"
#include "Support/LogRecorder.h"
#include "Support/TempDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;
using Engine::PlayerPrefs;

std::string ReadAll(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

void WriteAll(const fs::path& file, const std::string& contents)
{
    std::ofstream(file, std::ios::binary) << contents;
}

std::vector<fs::path> CorruptCopies(const fs::path& directory)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(dir.Path()); }
    void TearDown() override { PlayerPrefs::OpenInMemory(); }

    void Reopen() { PlayerPrefs::Open(dir.Path()); }
    fs::path StoreFile() const { return dir.Path() / PlayerPrefs::FileName; }

    EngineTest::TempDirectory dir;
    EngineTest::LogRecorder log;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReopen)
{
    // Keys and values are data: path-like, quoting and non-ASCII text must come back verbatim.
    const std::vector<std::string> awkward = {"", "../../etc/passwd", "a\"b\\c\n{}", "kr_ünïcødé ⚡", std::string("nul\0inside", 10)};
    PlayerPrefs::SetInt("kr_coins", -2147483647 - 1);
    PlayerPrefs::SetFloat("kr_volume", 0.1f);
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        PlayerPrefs::SetString(awkward[i], awkward[(i + 1) % awkward.size()]);
    }
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::OpenInMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("kr_coins"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("kr_volume"), 0.1f);
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetString(awkward[i]), awkward[(i + 1) % awkward.size()]) << i;
    }
    EXPECT_FALSE(fs::exists(dir.Path() / "etc"));
}

TEST_F(PlayerPrefsTest, GettersOfAnotherTypeOrMissingKeyGiveTheDefault)
{
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 2.5f);
    PlayerPrefs::SetString("string", "7");
    EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

    // Setting another type replaces the value and its type.
    PlayerPrefs::SetString("int", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

TEST_F(PlayerPrefsTest, DeletionsReachTheDiskAtTheNextSave)
{
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, UnreadableStoreIsMovedAsideAndDefaultsApply)
{
    struct Case {
        const char* name;
        std::string contents;
    };
    const std::vector<Case> cases = {
        {"truncated JSON", "{\"format\":1,\"entries\":{\"kr_coins\":{\"int\":5"},
        {"not JSON", "\x01\x02garbage"},
        {"wrong shape", "[1,2,3]"},
        {"unknown entry type", "{\"format\":1,\"entries\":{\"kr_coins\":{\"blob\":5}}}"},
        {"int out of range", "{\"format\":1,\"entries\":{\"kr_coins\":{\"int\":99999999999}}}"},
        {"invalid UTF-8", "{\"format\":1,\"entries\":{\"k\":{\"string\":\"\xff\"}}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TempDirectory own;
        WriteAll(own.Path() / PlayerPrefs::FileName, c.contents);
        PlayerPrefs::Open(own.Path());

        EXPECT_FALSE(PlayerPrefs::HasKey("kr_coins"));
        const std::vector<fs::path> aside = CorruptCopies(own.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadAll(aside[0]), c.contents);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved aside"));

        // The game goes on and saves a fresh store; the bad copy stays as it was.
        PlayerPrefs::SetInt("kr_coins", 125);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(ReadAll(aside[0]), c.contents);
        PlayerPrefs::Open(own.Path());
        EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 125);
    }
}

TEST_F(PlayerPrefsTest, SecondUnreadableStoreGetsItsOwnAsideName)
{
    WriteAll(StoreFile(), "first bad");
    Reopen();
    WriteAll(StoreFile(), "second bad");
    Reopen();
    EXPECT_EQ(CorruptCopies(dir.Path()).size(), 2u);
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsRefusedAndTheOldValueStays)
{
    PlayerPrefs::SetString("name", "Ada");
    PlayerPrefs::SetString("name", "\xC3\x28");
    PlayerPrefs::SetInt("\xFF", 1);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    EXPECT_FALSE(PlayerPrefs::HasKey("\xFF"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndRetriedByTheNextSave)
{
    PlayerPrefs::SetInt("kr_coins", 10);
    fs::remove_all(dir.Path());
    WriteAll(dir.Path(), "a file where the data folder should be");

    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "save failed"));

    fs::remove(dir.Path());
    fs::create_directory(dir.Path());
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 10);
}

// A child process saves generation after generation of a large store and is killed with SIGKILL
// while doing so; the store it leaves must be one whole generation, never a torn mix.
TEST_F(PlayerPrefsTest, KillDuringSaveLeavesTheLastWholeStore)
{
    const std::string payload(512 * 1024, 'x');
    PlayerPrefs::SetInt("generation", 0);
    PlayerPrefs::SetString("payload", "0" + payload);
    ASSERT_TRUE(PlayerPrefs::Save());

    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int generation = 1;; ++generation) {
            PlayerPrefs::SetInt("generation", generation);
            PlayerPrefs::SetString("payload", std::to_string(generation) + payload);
            if (generation == 3) {
                const char signal = '!';
                [[maybe_unused]] const auto written = ::write(started[1], &signal, 1);
            }
            PlayerPrefs::Save();
        }
    }
    char signal = 0;
    ASSERT_EQ(::read(started[0], &signal, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(started[0]);
    ::close(started[1]);
    ASSERT_TRUE(WIFSIGNALED(status));

    Reopen();
    const int generation = PlayerPrefs::GetInt("generation", -1);
    EXPECT_GE(generation, 2);
    EXPECT_TRUE(PlayerPrefs::GetString("payload") == std::to_string(generation) + payload);
    EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
}

// The disk fills up halfway through writing the new store (a file-size limit in a child process),
// and the child dies right after: the store on disk must still be the last whole one.
TEST_F(PlayerPrefsTest, WriteCutOffHalfwayLeavesTheLastWholeStore)
{
    const std::string payload(256 * 1024, 'y');
    PlayerPrefs::SetString("payload", "old" + payload);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string saved = ReadAll(StoreFile());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{payload.size() / 2, payload.size() / 2};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PlayerPrefs::SetString("payload", "new" + payload);
        const bool reportedSaved = PlayerPrefs::Save();
        ::_exit(reportedSaved ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a cut-off save was reported as saved";

    // Compared as flags: a failure should not print a quarter of a megabyte.
    EXPECT_TRUE(ReadAll(StoreFile()) == saved);
    Reopen();
    EXPECT_TRUE(PlayerPrefs::GetString("payload") == "old" + payload);
}

TEST_F(PlayerPrefsTest, InMemoryStoreNeverTouchesTheDisk)
{
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("kr_coins", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(StoreFile()));
}

} // namespace
