#include "Support/ReadableParamName.h"

#include "Server/PostgresPlaceholders.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PlaceholderCase {
    const char* sqlite;
    const char* postgres;
    std::vector<int> numbers;
};

void PrintTo(const PlaceholderCase& rewrite, std::ostream* out) { *out << rewrite.sqlite; }

class PostgresPlaceholdersTest : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(PostgresPlaceholdersTest, NumbersEachParameterAsSqliteDoesAndLeavesNoneOut)
{
    const Server::PostgresPlaceholders::Rewritten rewritten = Server::PostgresPlaceholders::FromSqlite(GetParam().sqlite);
    EXPECT_EQ(rewritten.sql, GetParam().postgres);
    EXPECT_EQ(rewritten.numbers, GetParam().numbers);
}

INSTANTIATE_TEST_SUITE_P(Sql, PostgresPlaceholdersTest,
    ::testing::Values(PlaceholderCase{"SELECT 1", "SELECT 1", {}},
        PlaceholderCase{"UPDATE t SET a = ? WHERE b = ?", "UPDATE t SET a = $1 WHERE b = $2", {1, 2}},
        PlaceholderCase{"VALUES (?1, ?2, ?1)", "VALUES ($1, $2, $1)", {1, 2}},
        // A bare ? is one more than the highest number so far, as SQLite counts.
        PlaceholderCase{"VALUES (?3, ?, ?1, ?)", "VALUES ($2, $3, $1, $4)", {1, 3, 4, 5}},
        // A number the SQL never uses would leave PostgreSQL a parameter of no known type.
        PlaceholderCase{"WHERE a = ?1 LIMIT ?3", "WHERE a = $1 LIMIT $2", {1, 3}},
        PlaceholderCase{"WHERE a = ?10 AND b = ?2", "WHERE a = $2 AND b = $1", {2, 10}},
        PlaceholderCase{"SELECT '?', 'it''s ?1', \"odd?name\" FROM t WHERE a = ?", "SELECT '?', 'it''s ?1', \"odd?name\" FROM t WHERE a = $1", {1}},
        PlaceholderCase{"SELECT ? -- why?\n, /* ?2 */ ?", "SELECT $1 -- why?\n, /* ?2 */ $2", {1, 2}},
        PlaceholderCase{"SELECT 'never closed ?", "SELECT 'never closed ?", {}}),
    TestSupport::ReadableParamName());

} // namespace
