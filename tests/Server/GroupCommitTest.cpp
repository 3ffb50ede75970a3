#include "Server/Database.h"
#include "Support/TempDirectory.h"
#include "Support/TestStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Calls that reach the writer together share one transaction; each must still stand or fall alone.
class GroupCommitTest : public ::testing::Test {
protected:
    void SetUp() override { KELVARO_SQLITE_ONLY("the SQLite writer's group commit"); }

    std::int64_t Count(const std::string& sql)
    {
        return database.Read([&] { return *database.Prepare(sql).ScalarInt(); });
    }

    EngineTest::TempDirectory folder;
    Server::Database database{folder.Path() / "store.db"};
};

} // namespace

TEST_F(GroupCommitTest, AFailingCallUndoesOnlyItsOwnWritesAndHearsItsOwnError)
{
    constexpr int Callers = 32;
    std::atomic<int> refusedAsTheirOwn = 0;
    std::vector<std::thread> callers;
    for (int caller = 0; caller < Callers; ++caller) {
        callers.emplace_back([&, caller] {
            try {
                database.Transact([&] {
                    database.Prepare("INSERT INTO accounts (uid, created_at) VALUES (?, 0)").Bind(1, "u" + std::to_string(caller)).Run();
                    if (caller % 4 == 0) {
                        throw std::runtime_error("refused " + std::to_string(caller));
                    }
                });
            } catch (const std::runtime_error& error) {
                refusedAsTheirOwn += error.what() == "refused " + std::to_string(caller) ? 1 : 0;
            }
        });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    EXPECT_EQ(refusedAsTheirOwn, Callers / 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM accounts"), Callers - Callers / 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM accounts WHERE CAST(substr(uid, 2) AS INTEGER) % 4 = 0"), 0);
}

TEST_F(GroupCommitTest, AWriteIsReadableOnceItsCallReturns)
{
    for (int i = 0; i < 20; ++i) {
        database.Transact([&] { database.Prepare("INSERT INTO accounts (uid, created_at) VALUES (?, 0)").Bind(1, "u" + std::to_string(i)).Run(); });
        ASSERT_EQ(Count("SELECT COUNT(*) FROM accounts"), i + 1);
    }
}
