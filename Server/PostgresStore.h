#pragma once

#include "Server/PostgresPool.h"
#include "Server/Store.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Server {

// The store on a PostgreSQL database that any number of servers share: each call is a READ
// COMMITTED transaction on a pooled connection of its own, run again from the start after a
// conflict (see PostgresConnection::Transact); a read is a read-only transaction in one snapshot. The schema is migrated as the store opens; a wrong
// URL or a database it cannot reach stops it there.
class PostgresStore final : public Store {
public:
    // Connections enough for every worker thread and the housekeeping at once.
    PostgresStore(const std::string& url, std::size_t connections);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    // On a thread of its own. Every server of a fleet sweeps; a sweep finds what another left.
    void SetHousekeeping(std::function<void()> work, std::chrono::seconds every) override;
    Health CheckHealth() override;

protected:
    void Write(const std::function<void()>& work) override;
    void ReadWith(const std::function<void()>& work) override;
    SqlSession& Session() override;

private:
    void Run(const std::function<void()>& work, PostgresConnection::Mode mode);
    void Housekeep(const std::function<void()>& work, std::chrono::seconds every);
    void StopHousekeeping();

    PostgresPool _pool;
    std::mutex _mutex;
    std::condition_variable _stop;
    bool _stopping = false;
    std::thread _housekeeper;
};

} // namespace Server
