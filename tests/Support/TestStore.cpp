/*
 * Chooses the store from one environment variable and hands out databases from the shared cluster.
 * The environment class checks once, before the tests, whether that choice can run; googletest
 * owns it after it is registered.
 */
#include "Support/TestStore.h"

#include "Support/PostgresCluster.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace EngineTest {

namespace {

class SkipWherePostgresCannotRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The order matters: Shared() starts a server on first use, which a SQLite run must not
        // pay for.
        if (TestStore::Postgres() && PostgresCluster::Shared() == nullptr) {
            GTEST_SKIP() << "PostgreSQL cannot run here: " << PostgresCluster::Unavailable();
        }
    }
};

} // namespace

bool TestStore::Postgres()
{
    const char* store = std::getenv("KELVARO_TEST_STORE");
    // Only the exact lower-case value selects PostgreSQL; unset or anything else means SQLite.
    return store != nullptr && std::string_view(store) == "postgresql";
}

std::string TestStore::NewPostgresDatabase()
{
    PostgresCluster* cluster = PostgresCluster::Shared();
    if (cluster == nullptr) {
        throw std::runtime_error("PostgreSQL cannot run here: " + PostgresCluster::Unavailable());
    }
    return cluster->NewDatabase();
}

::testing::Environment* TestStore::SkipWhereUnavailable() { return new SkipWherePostgresCannotRun(); }

} // namespace EngineTest
