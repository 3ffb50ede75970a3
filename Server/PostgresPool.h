#pragma once

#include "Server/PostgresConnection.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Server {

// A fixed set of connections to one database, shared by the server's worker threads: a call takes
// one for its transaction and gives it back when the transaction ends; with every one in use, the
// next call waits for one. All are opened at once, so a wrong URL stops the server as it starts.
class PostgresPool {
public:
    PostgresPool(const std::string& url, std::size_t size);

    // Runs work(connection) inside connection.Transact, on a connection of its own for the while.
    template <class Work>
    auto Transact(Work&& work, PostgresConnection::Mode mode = PostgresConnection::Mode::ReadCommitted)
    {
        const std::unique_ptr<PostgresConnection, Returner> lease(&Take(), Returner{this});
        return lease->Transact([&] { return work(*lease); }, mode);
    }

private:
    struct Returner {
        PostgresPool* pool;
        void operator()(PostgresConnection* connection) const { pool->Give(*connection); }
    };

    PostgresConnection& Take();
    void Give(PostgresConnection& connection);

    std::vector<std::unique_ptr<PostgresConnection>> _connections;
    std::vector<PostgresConnection*> _idle;
    std::mutex _mutex;
    std::condition_variable _returned;
};

} // namespace Server
