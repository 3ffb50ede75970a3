#include "PostgresFixture.h"

#include "Support/TempDirectory.h"

#include "Server/ConstraintViolation.h"
#include "Server/Database.h"

#include <string>

namespace {

using Server::ConstraintViolation;

// Tables both stores accept as written.
const char* const Tables[] = {
    "CREATE TABLE owners (id BIGINT PRIMARY KEY)",
    ("CREATE TABLE notes (id BIGINT PRIMARY KEY, owner BIGINT REFERENCES owners(id), body TEXT NOT NULL,"
     " stars BIGINT NOT NULL DEFAULT 0 CHECK (stars >= 0))"),
    "INSERT INTO owners VALUES (1)",
    "INSERT INTO notes (id, owner, body) VALUES (1, 1, 'first')",
};

struct ViolationCase {
    const char* name;
    const char* sql;
    ConstraintViolation::Kind kind;
    // PostgreSQL names the constraint; SQLite names none.
    const char* postgresConstraint;
};

void PrintTo(const ViolationCase& violation, std::ostream* out) { *out << violation.name; }

class StoreConstraintTest : public PostgresFixture, public ::testing::WithParamInterface<ViolationCase> {
protected:
    void SetUp() override {}

    static void ExpectViolation(const ViolationCase& expected, const ConstraintViolation& violation, const std::string& constraint)
    {
        EXPECT_EQ(violation.GetKind(), expected.kind);
        EXPECT_EQ(violation.Constraint(), constraint);
    }
};

TEST_P(StoreConstraintTest, SqliteRefusesTheWriteAsAConstraintViolationOfItsKind)
{
    const EngineTest::TempDirectory folder;
    Server::Database store(folder.Path() / "server.db");
    store.Transact([&] {
        for (const char* sql : Tables) {
            store.Prepare(sql).Run();
        }
    });
    try {
        store.Transact([&] { store.Prepare(GetParam().sql).Run(); });
        FAIL() << "the write was accepted";
    } catch (const ConstraintViolation& violation) {
        ExpectViolation(GetParam(), violation, "");
    }
    EXPECT_EQ(store.Transact([&] { return store.Prepare("SELECT count(*) FROM notes").ScalarInt(); }), 1);
}

TEST_P(StoreConstraintTest, PostgresRefusesTheWriteAsAConstraintViolationOfItsKind)
{
    PostgresFixture::SetUp();
    if (IsSkipped()) {
        return;
    }
    for (const char* sql : Tables) {
        database->Run(sql);
    }
    try {
        database->Run(GetParam().sql);
        FAIL() << "the write was accepted";
    } catch (const ConstraintViolation& violation) {
        ExpectViolation(GetParam(), violation, GetParam().postgresConstraint);
    }
    EXPECT_EQ(database->Run("SELECT count(*) FROM notes").ScalarInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Writes, StoreConstraintTest,
    ::testing::Values(ViolationCase{"DuplicateKey", "INSERT INTO notes (id, body) VALUES (1, 'again')", ConstraintViolation::Kind::Unique, "notes_pkey"},
        ViolationCase{"MissingParent", "INSERT INTO notes (id, owner, body) VALUES (2, 99, 'x')", ConstraintViolation::Kind::ForeignKey, "notes_owner_fkey"},
        ViolationCase{"BrokenCheck", "UPDATE notes SET stars = -1", ConstraintViolation::Kind::Check, "notes_stars_check"},
        ViolationCase{"MissingValue", "INSERT INTO notes (id, body) VALUES (2, NULL)", ConstraintViolation::Kind::NotNull, ""}),
    [](const ::testing::TestParamInfo<ViolationCase>& info) { return std::string(info.param.name); });

} // namespace
