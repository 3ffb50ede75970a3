#include "PostgresFixture.h"

#include "Server/ConstraintViolation.h"
#include "Server/PostgresSchema.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Server::ConstraintViolation;
using Server::PostgresConnection;
using Server::PostgresSchema;

class PostgresSchemaTest : public PostgresFixture {
protected:
    std::int64_t TableCount()
    {
        return database->Run("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()").ScalarInt().value();
    }

    void AddAccount(const std::string& uid, const std::string& phone)
    {
        database->Run("INSERT INTO accounts (uid, created_at, verified_phone) VALUES ($1, 0, $2)", {uid, phone});
    }
};

TEST_F(PostgresSchemaTest, AFreshDatabaseIsBroughtToTheLatestVersionAndASecondStartChangesNothing)
{
    PostgresSchema::Migrate(*database);
    ASSERT_EQ(PostgresSchema::Version(*database), PostgresSchema::LatestVersion());
    const std::int64_t tables = TableCount();
    AddAccount("player", "");

    PostgresSchema::Migrate(*database);

    EXPECT_EQ(PostgresSchema::Version(*database), PostgresSchema::LatestVersion());
    EXPECT_EQ(TableCount(), tables);
    EXPECT_EQ(database->Run("SELECT count(*) FROM accounts").ScalarInt(), 1);
}

TEST_F(PostgresSchemaTest, ServersStartingTogetherOnAFreshDatabaseAllStart)
{
    constexpr int Servers = 4;
    std::atomic<bool> go{false};
    std::atomic<int> failed{0};
    std::vector<std::thread> starts;
    for (int i = 0; i < Servers; ++i) {
        starts.emplace_back([&] {
            PostgresConnection connection(url);
            while (!go.load()) {
                std::this_thread::yield();
            }
            try {
                PostgresSchema::Migrate(connection);
            } catch (const std::exception&) {
                ++failed;
            }
        });
    }
    go = true;
    for (std::thread& start : starts) {
        start.join();
    }
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(PostgresSchema::Version(*database), PostgresSchema::LatestVersion());
}

TEST_F(PostgresSchemaTest, ADatabaseANewerServerWroteIsRefusedUntouched)
{
    PostgresSchema::Migrate(*database);
    database->Run("UPDATE schema_version SET version = $1", {static_cast<std::int64_t>(PostgresSchema::LatestVersion() + 1)});

    EXPECT_THROW(PostgresSchema::Migrate(*database), std::runtime_error);
    EXPECT_EQ(PostgresSchema::Version(*database), PostgresSchema::LatestVersion() + 1);
}

TEST_F(PostgresSchemaTest, TheStoreItselfRefusesANegativeBalanceAndAPhoneHeldTwice)
{
    PostgresSchema::Migrate(*database);
    AddAccount("first", "+15555550123");
    AddAccount("unverified-a", "");
    AddAccount("unverified-b", "");

    EXPECT_THROW(AddAccount("second", "+15555550123"), ConstraintViolation);
    EXPECT_THROW(database->Run("UPDATE accounts SET balance = balance - 1 WHERE uid = 'first'"), ConstraintViolation);
    EXPECT_EQ(database->Run("SELECT count(*) FROM accounts").ScalarInt(), 3);
}

TEST_F(PostgresSchemaTest, DeletingAnAccountTakesEverythingOfItsAlong)
{
    PostgresSchema::Migrate(*database);
    AddAccount("leaving", "");
    AddAccount("staying", "");
    database->Execute("INSERT INTO sessions VALUES ('s1', 'leaving', 'h1', 0, 0), ('s2', 'staying', 'h2', 0, 0);"
                      "INSERT INTO user_documents VALUES ('leaving', '{}');"
                      "INSERT INTO earns VALUES ('leaving', 'abcdef01', 'mission', 100, 100, 1, 0);"
                      "INSERT INTO earn_days VALUES ('leaving', 'mission', 1, 1);"
                      "INSERT INTO orders VALUES ('o1', 'leaving', 'tier-5usd', 200000, 'a@b.example', 0);"
                      "INSERT INTO scores VALUES ('weekly', 'leaving', 10, 0);"
                      "INSERT INTO referrals VALUES ('leaving', 'staying', 0);"
                      "INSERT INTO platform_identities VALUES ('subject', 'leaving', 0)");

    database->Run("DELETE FROM accounts WHERE uid = 'leaving'");

    struct Owned {
        std::string table;
        std::string column;
    };
    for (const Owned& owned : {Owned{"sessions", "uid"}, Owned{"user_documents", "uid"}, Owned{"earns", "uid"}, Owned{"earn_days", "uid"},
             Owned{"orders", "uid"}, Owned{"scores", "uid"}, Owned{"referrals", "invitee"}, Owned{"platform_identities", "uid"}}) {
        EXPECT_EQ(database->Run("SELECT count(*) FROM " + owned.table + " WHERE " + owned.column + " = 'leaving'").ScalarInt(), 0) << owned.table;
    }
    EXPECT_EQ(database->Run("SELECT count(*) FROM sessions").ScalarInt(), 1);
}

} // namespace
