#pragma once

#include "Support/PostgresCluster.h"

#include "Server/PostgresConnection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// A fresh database of its own on the test program's PostgreSQL cluster, and a connection to it.
// Skips the test where PostgreSQL cannot run.
class PostgresFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        EngineTest::PostgresCluster* cluster = EngineTest::PostgresCluster::Shared();
        if (cluster == nullptr) {
            GTEST_SKIP() << "PostgreSQL cannot run here: " << EngineTest::PostgresCluster::Unavailable();
        }
        url = cluster->NewDatabase();
        database.emplace(url);
    }

    std::string url;
    std::optional<Server::PostgresConnection> database;
};
