/*
 * Starts game servers on temporary folders to check how start-up treats an empty key file and a
 * damaged or read-only store, then checks a running server's calls beside a second SQLite
 * connection. The start-up tests turn the constructor's exception into text, so an empty string
 * stands for a good start. Two of them start a server once to create the store, spoil the file
 * after that server is gone, and start again. The later tests go through the fixture's wire calls
 * and count rows to see what the store kept.
 */
#include "ServerFixture.h"

#include "Server/Database.h"
#include "Support/TempDirectory.h"
#include "Support/TestStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>

namespace {

// A server of its own on a folder the test prepares first.
class StoreStartTest : public ::testing::Test {
protected:
    void SetUp() override { KELVARO_SQLITE_ONLY("the checks of a store file at start"); }

    Server::ServerConfig ConfigIn(const std::filesystem::path& folder) const
    {
        Server::ServerConfig config;
        config.database = folder / "server.db";
        return config;
    }

    // What starting a server on the folder said; empty when it started.
    std::string StartFailure(const std::filesystem::path& folder) const
    {
        try {
            // The server lives only inside the try block, so a good start is also shut down before
            // the method returns and the folder is free for the next one.
            Server::GameServer server(ConfigIn(folder));
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }

    // Looks the index up over a connection of its own. The 0 for a missing name cannot be mistaken
    // for a page, since SQLite counts pages from 1.
    static std::int64_t RootPage(const std::filesystem::path& store, const std::string& index)
    {
        sqlite3* db = nullptr;
        sqlite3_open(store.c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, index.c_str(), -1, SQLITE_TRANSIENT);
        const std::int64_t page = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return page;
    }

    EngineTest::TempDirectory folder;
};

// The store's calls as a second program would make them while the server runs.
class StoreReadsTest : public ServerFixture {};

} // namespace

TEST_F(StoreStartTest, AnEmptyKeyFileLeftByAFullDiskIsReplacedByAWholeOne)
{
    std::ofstream(folder.Path() / "kelvaro-server.key").close();
    ASSERT_EQ(StartFailure(folder.Path()), "");
    std::ifstream key(folder.Path() / "kelvaro-server.key");
    std::string hex;
    key >> hex;
    EXPECT_EQ(hex.size(), 64u);
    EXPECT_EQ(std::filesystem::status(folder.Path() / "kelvaro-server.key").permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The trailing dot matters: it matches a neighbour such as "kelvaro-server.key.tmp" but not
    // the key file itself.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find("kelvaro-server.key."), std::string::npos) << "a temporary file stayed: " << entry.path();
    }
    ASSERT_EQ(StartFailure(folder.Path()), "") << "the next start reads it";
}

TEST_F(StoreStartTest, ADamagedStoreIsRefusedAtStartWithAClearMessage)
{
    ASSERT_EQ(StartFailure(folder.Path()), "");
    const std::filesystem::path store = folder.Path() / "server.db";
    const std::int64_t page = RootPage(store, "sessions_by_uid");
    // Rules out both 0, the index was not found, and page 1, which holds the file header and the
    // schema; garbage there would test a file that is no database at all.
    ASSERT_GT(page, 1);
    {
        // Opening for input as well keeps the rest of the file, where output alone would truncate
        // it. The block's end flushes the garbage before the next start.
        std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
        // Pages count from 1, so page 5 would begin at byte 4 * 4096 = 16384. This holds only
        // while the store's page size is 4096.
        file.seekp((page - 1) * 4096);
        const std::string garbage(4096, '\x5a');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    const std::string failure = StartFailure(folder.Path());
    EXPECT_NE(failure.find("is damaged"), std::string::npos) << failure;
    EXPECT_NE(failure.find(store.string()), std::string::npos) << failure;
}

TEST_F(StoreStartTest, AStoreThatCannotBeWrittenIsRefusedAtStart)
{
    ASSERT_EQ(StartFailure(folder.Path()), "");
    namespace fs = std::filesystem;
    fs::permissions(folder.Path() / "server.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string failure;
    if (::geteuid() == 0) {
        // Root writes a read-only file all the same (and CI runs as root): that start runs as nobody.
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        // The other user must be able to enter the folder and read the store, or the start would
        // fail for a reason other than writing.
        fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        // Only the effective user changes; the real one stays root, which is what allows the
        // switch back below.
        ASSERT_EQ(::seteuid(nobody->pw_uid), 0);
        failure = StartFailure(folder.Path());
        ASSERT_EQ(::seteuid(0), 0);
    } else {
        failure = StartFailure(folder.Path());
    }
    EXPECT_NE(failure.find("cannot be written"), std::string::npos) << failure;
}

TEST_F(StoreReadsTest, ReadsAnswerWhileAnotherProgramHoldsTheStoresWriteLock)
{
    KELVARO_SQLITE_ONLY("a store file's write lock");
    const Player player = NewPlayer();
    Grant(player, 300);
    Call(player, "submitLeaderboardScore", {{"type", "all_time"}, {"score", 40}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(server->DatabaseFile().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the update stays uncommitted. A balance of
    // 0 below would therefore mean that a read saw unfinished work.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE accounts SET balance = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(Balance(player), 300) << "the last commit, read beside the write in progress";
    EXPECT_EQ(Call(player, "getLeaderboard", {{"type", "all_time"}}).Result()["myScore"], 40);
    EXPECT_EQ(wire->Send("GET", "/v1/health", "").status, 200);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(StoreReadsTest, ExpiredCodesAreSweptAwayFromTheCalls)
{
    ASSERT_EQ(wire->Send("POST", "/v1/auth/phone/send", R"({"phoneNumber": "+15555550100"})").status, 200);
    // At the restart the first code is 601 seconds old and the second is new, so the sweep must
    // tell them apart and not just empty the table.
    server->AdvanceSeconds(601);
    ASSERT_EQ(wire->Send("POST", "/v1/auth/phone/send", R"({"phoneNumber": "+15555550101"})").status, 200);
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM phone_verifications WHERE phone = ?", "+15555550100"), 1) << "a send sweeps nothing";
    server->Restart();
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM phone_verifications WHERE phone = ?", "+15555550100"), 0);
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM phone_verifications WHERE phone = ?", "+15555550101"), 1);
}
