/*
 * Opens a fixed number of connections and lends each to one borrower at a time; _connections owns
 * them for the pool's life, while _idle points to those not on loan.
 */
#include "Server/PostgresPool.h"

#include <stdexcept>

namespace Server {

PostgresPool::PostgresPool(const std::string& url, std::size_t size)
{
    if (size == 0) {
        throw std::invalid_argument("a connection pool needs at least one connection");
    }
    for (std::size_t i = 0; i < size; ++i) {
        _connections.push_back(std::make_unique<PostgresConnection>(url));
        _idle.push_back(_connections.back().get());
    }
}

PostgresConnection& PostgresPool::Take()
{
    std::unique_lock lock(_mutex);
    _returned.wait(lock, [&] { return !_idle.empty(); });
    PostgresConnection* connection = _idle.back();
    _idle.pop_back();
    return *connection;
}

void PostgresPool::Give(PostgresConnection& connection)
{
    {
        const std::lock_guard lock(_mutex);
        _idle.push_back(&connection);
    }
    // One returned connection can serve one waiter, so waking more would gain nothing.
    _returned.notify_one();
}

} // namespace Server
