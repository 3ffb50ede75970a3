#include "PostgresFixture.h"

#include "Server/ConstraintViolation.h"
#include "Server/TransactionConflict.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Server::ConstraintViolation;
using Server::PostgresConnection;

class PostgresConnectionTest : public PostgresFixture {
protected:
    void SetUp() override
    {
        PostgresFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        database->Execute("CREATE TABLE owners (id BIGINT PRIMARY KEY);"
                          "CREATE TABLE notes (id BIGINT PRIMARY KEY, owner BIGINT REFERENCES owners(id), body TEXT NOT NULL,"
                          " stars BIGINT NOT NULL DEFAULT 0 CHECK (stars >= 0));"
                          "INSERT INTO owners VALUES (1);"
                          "INSERT INTO notes (id, owner, body) VALUES (1, 1, 'first')");
    }

    static std::int64_t Stars(PostgresConnection& connection) { return connection.Run("SELECT stars FROM notes WHERE id = 1").ScalarInt().value(); }
    std::int64_t NoteCount() { return database->Run("SELECT count(*) FROM notes").ScalarInt().value(); }

    // Reads the stars, lets another connection change them and commit, then writes what it read
    // plus one. At REPEATABLE READ the store refuses that write, since the row it rests on changed
    // after the transaction's snapshot.
    void IncrementAfterAnotherWriter(PostgresConnection& other)
    {
        database->Run("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
        const std::int64_t read = Stars(*database);
        other.Run("UPDATE notes SET stars = stars + 100 WHERE id = 1");
        database->Run("UPDATE notes SET stars = $1 WHERE id = 1", {read + 1});
    }
};

TEST_F(PostgresConnectionTest, BoundValuesReachTheStoreExactlyAsGiven)
{
    const std::vector<std::string> bodies = {"x'); DROP TABLE notes; --", "$1 $2", "d\xc3\xa9j\xc3\xa0 vu \xf0\x9f\x8e\xb2", "", "back\\slash and 'quotes'"};
    std::int64_t id = 10;
    for (const std::string& body : bodies) {
        database->Run("INSERT INTO notes (id, body) VALUES ($1, $2)", {id, body});
        EXPECT_EQ(database->Run("SELECT body FROM notes WHERE id = $1", {id}).Text(0, 0), body);
        ++id;
    }
    EXPECT_EQ(NoteCount(), 1 + static_cast<std::int64_t>(bodies.size()));
}

TEST_F(PostgresConnectionTest, TextTheStoreCannotHoldIsRefusedRatherThanCutShort)
{
    for (const std::string& body : {std::string("before\0after", 12), std::string("\xff\xfe not utf-8")}) {
        EXPECT_THROW(database->Run("INSERT INTO notes (id, body) VALUES (2, $1)", {body}), std::runtime_error);
        EXPECT_EQ(NoteCount(), 1);
    }
}

TEST_F(PostgresConnectionTest, AMissingValueIsStoredAsNull)
{
    database->Run("INSERT INTO notes (id, owner, body) VALUES (2, $1, 'orphan')", {nullptr});
    EXPECT_TRUE(database->Run("SELECT owner FROM notes WHERE id = 2").IsNull(0, 0));
}

TEST_F(PostgresConnectionTest, ATransactionLandsWholeOrNotAtAll)
{
    database->Transact([&] {
        database->Run("INSERT INTO notes (id, body) VALUES (2, 'kept')");
        database->Run("UPDATE notes SET stars = 5 WHERE id = 1");
    });
    EXPECT_THROW(database->Transact([&] {
        database->Run("INSERT INTO notes (id, body) VALUES (3, 'dropped')");
        database->Run("INSERT INTO notes (id, body) VALUES (1, 'clash')");
    }),
        ConstraintViolation);
    EXPECT_THROW(database->Transact([&] {
        database->Run("UPDATE notes SET stars = 6 WHERE id = 1");
        throw std::logic_error("the call failed");
    }),
        std::logic_error);

    EXPECT_EQ(NoteCount(), 2);
    EXPECT_EQ(Stars(*database), 5);
}

TEST_F(PostgresConnectionTest, AConflictWithAConcurrentWriterRunsTheWorkAgainOnFreshData)
{
    PostgresConnection other(url);
    int runs = 0;
    database->Transact([&] {
        ++runs;
        if (runs == 1) {
            IncrementAfterAnotherWriter(other);
        } else {
            database->Run("UPDATE notes SET stars = $1 WHERE id = 1", {Stars(*database) + 1});
        }
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Stars(*database), 101);
}

TEST_F(PostgresConnectionTest, AConflictThatNeverClearsGivesUpAfterTheLastAttempt)
{
    PostgresConnection other(url);
    int runs = 0;
    EXPECT_THROW(database->Transact([&] {
        ++runs;
        IncrementAfterAnotherWriter(other);
    }),
        Server::TransactionConflict);
    EXPECT_EQ(runs, PostgresConnection::MaxAttempts);
    EXPECT_EQ(Stars(*database), 100 * PostgresConnection::MaxAttempts);
}

TEST_F(PostgresConnectionTest, AConnectionTheServerDroppedIsReopenedForTheNextTransaction)
{
    const std::int64_t backend = database->Run("SELECT pg_backend_pid()").ScalarInt().value();
    PostgresConnection(url).Run("SELECT pg_terminate_backend($1)", {backend});

    database->Transact([&] { database->Run("UPDATE notes SET stars = 7 WHERE id = 1"); });

    EXPECT_EQ(Stars(*database), 7);
    EXPECT_NE(database->Run("SELECT pg_backend_pid()").ScalarInt().value(), backend);
}

TEST_F(PostgresConnectionTest, AReadOnlySnapshotSeesOneMomentAndRefusesAWrite)
{
    PostgresConnection other(url);
    const std::vector<std::int64_t> seen = database->Transact(
        [&] {
            const std::int64_t before = Stars(*database);
            other.Run("UPDATE notes SET stars = stars + 5 WHERE id = 1");
            return std::vector<std::int64_t>{before, Stars(*database)};
        },
        PostgresConnection::Mode::ReadOnlySnapshot);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 0})) << "the other's commit comes after the snapshot";
    EXPECT_EQ(Stars(*database), 5);
    EXPECT_THROW(database->Transact([&] { database->Run("UPDATE notes SET stars = 0 WHERE id = 1"); }, PostgresConnection::Mode::ReadOnlySnapshot),
        std::runtime_error);
    EXPECT_EQ(Stars(*database), 5);
}

TEST(PostgresConnection, AnUnreachableDatabaseIsNamedWithoutItsPassword)
{
    try {
        PostgresConnection("postgresql://kelvaro:hunter2-secret@127.0.0.1:1/kelvaro?connect_timeout=5");
        FAIL() << "connected to a port nothing listens on";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("postgresql://kelvaro:***@127.0.0.1:1/kelvaro"), std::string::npos) << message;
        EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
    }
}

} // namespace
