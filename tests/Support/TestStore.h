#pragma once

#include <gtest/gtest.h>

#include <string>

namespace EngineTest {

// The store a test program's live servers run on: SQLite, or PostgreSQL when the environment sets
// KELVARO_TEST_STORE=postgresql (the server suite runs once each way).
class TestStore {
public:
    static bool Postgres();
    // A fresh database on the program's PostgreSQL cluster: its URL.
    static std::string NewPostgresDatabase();
    // For the test main: in a PostgreSQL run where PostgreSQL cannot run, skips every test (after
    // PostgresCluster has said why in one line).
    static ::testing::Environment* SkipWhereUnavailable();
};

} // namespace EngineTest

// For a test about the SQLite store itself, which a PostgreSQL run has nothing to add to.
#define KELVARO_SQLITE_ONLY(why)                                                                                                           \
    if (EngineTest::TestStore::Postgres())                                                                                                  \
    GTEST_SKIP() << "about SQLite alone: " << (why)
