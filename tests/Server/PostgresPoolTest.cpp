#include "PostgresFixture.h"

#include "Server/PostgresPool.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

class PostgresPoolTest : public PostgresFixture {};

// Every caller reads the count holding its row and writes it back plus one, a read-then-write that
// loses updates without the row lock: the total shows that none was lost, and the high-water mark
// that no more callers were inside a transaction at once than the pool has connections.
TEST_F(PostgresPoolTest, MoreCallersThanConnectionsTakeTurnsAndLoseNoUpdate)
{
    constexpr std::size_t Connections = 2;
    constexpr int Callers = 8;
    constexpr int CallsEach = 20;
    database->Execute("CREATE TABLE counter (n BIGINT NOT NULL); INSERT INTO counter VALUES (0)");
    Server::PostgresPool pool(url, Connections);
    std::atomic<int> inside{0};
    std::atomic<int> mostInside{0};

    std::vector<std::thread> callers;
    for (int caller = 0; caller < Callers; ++caller) {
        callers.emplace_back([&] {
            for (int call = 0; call < CallsEach; ++call) {
                pool.Transact([&](Server::PostgresConnection& connection) {
                    const int now = ++inside;
                    mostInside = std::max(mostInside.load(), now);
                    const std::int64_t n = connection.Run("SELECT n FROM counter FOR UPDATE").ScalarInt().value();
                    connection.Run("UPDATE counter SET n = $1", {n + 1});
                    --inside;
                });
            }
        });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }

    EXPECT_EQ(database->Run("SELECT n FROM counter").ScalarInt(), Callers * CallsEach);
    EXPECT_LE(mostInside.load(), static_cast<int>(Connections));
}

} // namespace
