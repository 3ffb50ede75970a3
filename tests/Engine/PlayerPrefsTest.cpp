/*
 * Checks the key-value store through its file on disk: what is saved comes back with its type, bad
 * files are put aside without losing a byte, and interrupted saves leave a whole store. Most tests
 * set values, save, open the folder again and read. The store is global state shared by all tests,
 * so the fixture opens it on a fresh temporary folder and switches it to memory afterwards.
 * Crashes and resource limits are played out in forked children, whose exit status tells the
 * parent what happened.
 */
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Support/LogRecorder.h"
#include "Support/TempDirectory.h"
#include "Support/WholeFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;
using Engine::PlayerPrefs;
using EngineTest::ReadWholeFile;

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the contents are written out before a test opens the store.
void WriteAll(const fs::path& file, const std::string& contents)
{
    std::ofstream(file, std::ios::binary) << contents;
}

// The order of a directory listing is unspecified, so callers check that there is exactly one copy
// before they look at the first.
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
    // Runs before the members are destroyed, so the store no longer points at the folder when that
    // goes away.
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
    // The smallest int. It is written as a subtraction because 2147483648 does not fit an int, and
    // the minus sign would apply only afterwards.
    PlayerPrefs::SetInt("kr_coins", -2147483647 - 1);
    PlayerPrefs::SetFloat("kr_volume", 0.1f);
    // Each string serves once as a key and once as a value: key i holds string i + 1, and the
    // modulo gives the last key the first string.
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        PlayerPrefs::SetString(awkward[i], awkward[(i + 1) % awkward.size()]);
    }
    ASSERT_TRUE(PlayerPrefs::Save());

    // Going through the empty memory store first proves that the values read below come from the
    // file.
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
    // Nothing is converted between types: the text 7 is not parsed, 2.5 is not cut to 2, and even
    // an int is not widened to a float.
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
    // No value was set since the last save, so the deletion alone must count as a change.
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

// Both arguments are pasted in as raw JSON, so a case can break the syntax or the types at will.
// An entry like "k":{"int":7} gives {"format":1,"entries":{"k":{"int":7}}}.
std::string StoreWith(const std::string& entries, const std::string& format = "1")
{
    return "{\"format\":" + format + ",\"entries\":{" + entries + "}}";
}

// Each bad store sits next to a good key: what may be kept is kept, and nothing on disk is lost.
TEST_F(PlayerPrefsTest, BadStoresOnDisk)
{
    // MovedAside means the file as a whole was unusable and the store starts empty. KeyRefused
    // means only kr_coins was dropped and kr_gems lives on. The original bytes are kept in a copy
    // either way.
    enum class Outcome { MovedAside, KeyRefused };
    struct Case {
        const char* name;
        std::string contents;
        Outcome outcome;
    };
    const std::string gems = R"("kr_gems":{"int":7})";
    const std::vector<Case> cases = {
        {"truncated JSON", StoreWith(gems).substr(0, 30), Outcome::MovedAside},
        {"not JSON", "\x01\x02garbage", Outcome::MovedAside},
        {"NULs", std::string(64, '\0'), Outcome::MovedAside},
        {"empty file", "", Outcome::MovedAside},
        {"invalid UTF-8", StoreWith(gems + R"(,"k":{"string":")" + "\xff" + "\"}"), Outcome::MovedAside},
        {"wrong shape", "[1,2,3]", Outcome::MovedAside},
        {"no entries", R"({"format":1})", Outcome::MovedAside},
        {"format as text", StoreWith(gems, "\"1\""), Outcome::MovedAside},
        {"format null", StoreWith(gems, "null"), Outcome::MovedAside},
        {"format list", StoreWith(gems, "[1]"), Outcome::MovedAside},
        {"format object", StoreWith(gems, "{}"), Outcome::MovedAside},
        {"format huge float", StoreWith(gems, "1e300"), Outcome::MovedAside},
        {"format of the future", StoreWith(gems, "2"), Outcome::MovedAside},
        {"deep nesting", StoreWith(gems + R"(,"x":)" + std::string(300000, '[') + std::string(300000, ']')), Outcome::MovedAside},
        {"unknown entry tag", StoreWith(gems + R"(,"kr_coins":{"blob":5})"), Outcome::KeyRefused},
        {"int tag on a text", StoreWith(gems + R"(,"kr_coins":{"int":"5"})"), Outcome::KeyRefused},
        {"untagged entry", StoreWith(gems + R"(,"kr_coins":5)"), Outcome::KeyRefused},
        {"two tags", StoreWith(gems + R"(,"kr_coins":{"int":5,"float":5})"), Outcome::KeyRefused},
        {"int past 32 bits", StoreWith(gems + R"(,"kr_coins":{"int":99999999999})"), Outcome::KeyRefused},
        {"int past 64 bits", StoreWith(gems + R"(,"kr_coins":{"int":18446744073709551615})"), Outcome::KeyRefused},
        {"float past the float range", StoreWith(gems + R"(,"kr_coins":{"float":1e39})"), Outcome::KeyRefused},
        {"negative float past the float range", StoreWith(gems + R"(,"kr_coins":{"float":-1e39})"), Outcome::KeyRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder and a log for each case, so the counts of copies and warnings start from zero.
        EngineTest::TempDirectory own;
        EngineTest::LogRecorder caseLog;
        WriteAll(own.Path() / PlayerPrefs::FileName, c.contents);
        PlayerPrefs::Open(own.Path());

        EXPECT_FALSE(PlayerPrefs::HasKey("kr_coins"));
        EXPECT_EQ(PlayerPrefs::GetInt("kr_gems", -1), c.outcome == Outcome::KeyRefused ? 7 : -1);
        EXPECT_EQ(PlayerPrefs::ReadProblem(), "");
        // Expected for a refused key too: the next save writes the store without that entry, so
        // the copy is then the only place that still has it.
        const std::vector<fs::path> aside = CorruptCopies(own.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadWholeFile(aside[0]) == c.contents);
        if (c.outcome == Outcome::MovedAside) {
            EXPECT_TRUE(caseLog.Contains(LogLevel::Warning, "moved aside"));
        } else {
            EXPECT_TRUE(caseLog.Contains(LogLevel::Warning, "refused \"kr_coins\""));
        }

        // The game goes on and saves; the copy stays as it was, and the store is not copied again.
        PlayerPrefs::SetInt("kr_coins", 125);
        ASSERT_TRUE(PlayerPrefs::Save());
        // The saved file is well formed, so opening it must not produce a second copy.
        PlayerPrefs::Open(own.Path());
        EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 125);
        EXPECT_EQ(PlayerPrefs::GetInt("kr_gems", -1), c.outcome == Outcome::KeyRefused ? 7 : -1);
        ASSERT_EQ(CorruptCopies(own.Path()).size(), 1u);
        EXPECT_TRUE(ReadWholeFile(aside[0]) == c.contents);
    }
}

TEST_F(PlayerPrefsTest, SomethingOtherThanAFileInItsPlaceIsMovedAsideWhole)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& store)> make;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& store) { fs::create_directory(store); WriteAll(store / "inside", "kept"); }},
        {"a link to a folder", [](const fs::path& store) { fs::create_directory_symlink(store.parent_path() / "elsewhere", store); }},
        {"a pipe", [](const fs::path& store) { ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TempDirectory own;
        fs::create_directory(own.Path() / "elsewhere");
        // The target of the link case. It must still be readable at its own path afterwards, which
        // shows that the link itself was moved and not the folder behind it.
        WriteAll(own.Path() / "elsewhere" / "inside", "kept");
        c.make(own.Path() / PlayerPrefs::FileName);
        // A plain blocking open of the pipe would wait here for a writer that never comes.
        PlayerPrefs::Open(own.Path());

        const std::vector<fs::path> aside = CorruptCopies(own.Path());
        ASSERT_EQ(aside.size(), 1u);
        // symlink_status looks at the entry itself and does not follow it, so a link counts as a
        // link.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(aside[0])));
        EXPECT_EQ(ReadWholeFile(own.Path() / "elsewhere" / "inside"), "kept");
        PlayerPrefs::SetInt("kr_coins", 125);
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(own.Path() / PlayerPrefs::FileName)));
    }
}

// Opening fails, yet the store may be intact: it must stay where it is and never be written over.
TEST_F(PlayerPrefsTest, StoreThatCannotBeReadIsLeftAloneAndNeverSavedOver)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& store)> make;
        std::function<void()> open;
        const char* problem;
    };
    const auto openNormally = [this] { Reopen(); };
    // Every descriptor taken, as when the process has too many files open.
    const auto openWithoutDescriptors = [this] {
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        // dup returns the lowest free number, so all numbers below it are taken. If it returns 6,
        // then 0 to 5 are in use, and a limit of 6 allows no number above 5: the next open fails.
        // The probe is closed again so that it does not take up a descriptor itself.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        // Only the soft limit drops. With the hard limit unchanged, the process may raise it back
        // after the attempt.
        const rlimit exhausted{static_cast<rlim_t>(lowestFree), limit.rlim_max};
        ::setrlimit(RLIMIT_NOFILE, &exhausted);
        Reopen();
        ::setrlimit(RLIMIT_NOFILE, &limit);
    };
    const std::string intact = StoreWith(R"("kr_coins":{"int":4321})");
    const std::vector<Case> cases = {
        {"a link that loops", [](const fs::path& store) { fs::create_symlink(store.filename(), store); }, openNormally,
            "Too many levels of symbolic links"},
        {"too many open files", [&](const fs::path& store) { WriteAll(store, intact); }, openWithoutDescriptors,
            "Too many open files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::OpenInMemory();
        // Removes the looping link itself without following it, and does nothing when there is no
        // file yet.
        fs::remove(StoreFile());
        c.make(StoreFile());
        const std::string before = ReadWholeFile(StoreFile());
        EngineTest::LogRecorder caseLog;
        c.open();

        EXPECT_FALSE(PlayerPrefs::HasKey("kr_coins"));
        EXPECT_NE(PlayerPrefs::ReadProblem().find(c.problem), std::string::npos) << PlayerPrefs::ReadProblem();
        EXPECT_TRUE(caseLog.Contains(LogLevel::Error, "nothing will be saved over it"));
        EXPECT_TRUE(CorruptCopies(dir.Path()).empty());

        PlayerPrefs::SetInt("kr_coins", 125);
        // The store in memory takes the new value, but saving must fail, as it would replace
        // contents that were not read.
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(ReadWholeFile(StoreFile()), before);
    }
    // Once it reads again, it is all there.
    Reopen();
    // This relies on the order of the cases: the last one leaves the intact store in place, while
    // the looping link would still be unreadable.
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 4321);
    EXPECT_EQ(PlayerPrefs::ReadProblem(), "");
}

TEST_F(PlayerPrefsTest, SecondUnreadableStoreGetsItsOwnAsideName)
{
    WriteAll(StoreFile(), "first bad");
    Reopen();
    WriteAll(StoreFile(), "second bad");
    // The first bad file has already been moved, so this one is new. Both copies must exist side
    // by side, even when made in quick succession.
    Reopen();
    EXPECT_EQ(CorruptCopies(dir.Path()).size(), 2u);
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsRefusedAndTheOldValueStays)
{
    PlayerPrefs::SetString("name", "Ada");
    // C3 opens a two-byte sequence, but 28 is no continuation byte. FF, used as a key below, does
    // not occur in UTF-8 at all. Each of the two calls logs one error.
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
    // With a file at the folder's path, no store can be created beneath it.
    WriteAll(dir.Path(), "a file where the data folder should be");

    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "save failed"));

    fs::remove(dir.Path());
    fs::create_directory(dir.Path());
    // No value is set in between: the failed save must have left the change pending, or this one
    // would have nothing to write.
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 10);
}

// A child process saves generation after generation of a large store and is killed with SIGKILL
// while doing so; the store it leaves must be one whole generation, never a torn mix.
TEST_F(PlayerPrefsTest, KillDuringSaveLeavesTheLastWholeStore)
{
    // Half a megabyte makes a save take long enough that the kill has a good chance of landing
    // inside one.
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
                // Sent before generation 3 is saved, when the save of generation 2 has already
                // returned. That is why the parent can insist on at least 2 below.
                const char signal = '!';
                [[maybe_unused]] const auto written = ::write(started[1], &signal, 1);
            }
            PlayerPrefs::Save();
        }
    }
    char signal = 0;
    // Blocks until the child's byte arrives, so the kill cannot come too early.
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
    // The payload starts with the number of its generation, so a number from one save combined
    // with the payload of another would not match.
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
    const std::string saved = ReadWholeFile(StoreFile());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal would end the child. When it is ignored, the write past the limit
        // fails with an error that the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is 131072 bytes, half the payload, so the new store cannot fit. It is set in
        // the child alone, which leaves the parent's files unaffected.
        const rlimit limit{payload.size() / 2, payload.size() / 2};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PlayerPrefs::SetString("payload", "new" + payload);
        // The exit status is turned round: 0 stands for a save that admitted its failure.
        const bool reportedSaved = PlayerPrefs::Save();
        ::_exit(reportedSaved ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a cut-off save was reported as saved";

    // Compared as flags: a failure should not print a quarter of a megabyte.
    EXPECT_TRUE(ReadWholeFile(StoreFile()) == saved);
    Reopen();
    EXPECT_TRUE(PlayerPrefs::GetString("payload") == "old" + payload);
}

// Kept outside the test because the hook is handed nothing but the step.
int writesStarted = 0;
void CountWrites(Engine::AtomicFile::WriteStep step)
{
    // A write passes several steps; counting just the opening of the temporary file gives one per
    // write.
    writesStarted += step == Engine::AtomicFile::WriteStep::TemporaryOpened ? 1 : 0;
}

TEST_F(PlayerPrefsTest, WritingBackTheStoredValuesNeedsNoSave)
{
    PlayerPrefs::SetInt("kr_coins", 10);
    PlayerPrefs::SetFloat("kr_volume", 0.5f);
    PlayerPrefs::SetString("kr_lastlogin_ticks", "638000000000000000");
    ASSERT_TRUE(PlayerPrefs::Save());

    // The hook comes after the first save, so only later writes are counted.
    writesStarted = 0;
    Engine::AtomicFile::SetStepHookForTests(CountWrites);
    PlayerPrefs::SetInt("kr_coins", 10);
    PlayerPrefs::SetFloat("kr_volume", 0.5f);
    PlayerPrefs::SetString("kr_lastlogin_ticks", "638000000000000000");
    // Deleting a key that does not exist changes nothing either, so the save succeeds without
    // starting a write.
    PlayerPrefs::DeleteKey("missing");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(writesStarted, 0);

    PlayerPrefs::SetInt("kr_coins", 11);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(writesStarted, 1);
    PlayerPrefs::DeleteAll();
    // The second call finds nothing to delete; together the two cost one write, from 1 to 2.
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(writesStarted, 2);
    // The hook is global and would otherwise stay in place for the tests that follow.
    Engine::AtomicFile::SetStepHookForTests(nullptr);
}

// Two processes saving the same store at once each use a temporary file of their own.
TEST_F(PlayerPrefsTest, TwoProcessesSavingAtOnceNeverShareATemporaryFile)
{
    // The child returns its failure count as exit status, which keeps only 8 bits. 200 fits; with
    // 256 saves that all failed, the status would read 0.
    constexpr int Saves = 200;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    int failed = 0;
    for (int save = 1; save <= Saves; ++save) {
        // The value changes with every round, so no save is skipped as unchanged and both
        // processes really write each time.
        PlayerPrefs::SetInt(child == 0 ? "child" : "parent", save);
        failed += PlayerPrefs::Save() ? 0 : 1;
    }
    if (child == 0) {
        ::_exit(failed);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "save failed"));
}

TEST_F(PlayerPrefsTest, StaleTemporariesAreRemovedOrSteppedAround)
{
    // The two folders stand where temporary files might go and cannot be opened for writing, so
    // saving has to get past them. Only the stale file with the store's own prefix is removed when
    // the store is opened.
    fs::create_directory(dir.Path() / "prefs.json.tmp");
    fs::create_directory(dir.Path() / "prefs.json.tmp-1-0");
    WriteAll(dir.Path() / "prefs.json.tmp-1-1", "half a store");
    WriteAll(dir.Path() / "other.json.tmp-1-1", "not ours");
    Reopen();
    EXPECT_FALSE(fs::exists(dir.Path() / "prefs.json.tmp-1-1"));
    EXPECT_TRUE(fs::exists(dir.Path() / "other.json.tmp-1-1"));

    PlayerPrefs::SetInt("kr_coins", 10);
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 10);
}

TEST_F(PlayerPrefsTest, InMemoryStoreNeverTouchesTheDisk)
{
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("kr_coins", 1);
    // Saving in memory reports success. SetUp had opened the folder before, so a file appearing
    // there would mean that the earlier path was still in use.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(StoreFile()));
}

} // namespace
