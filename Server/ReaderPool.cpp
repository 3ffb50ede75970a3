/*
 * Opens every connection up front and lends from a last-in, first-out list; one mutex guards that
 * list, and each return wakes one waiting borrower.
 */
#include "Server/ReaderPool.h"

#include "Server/Connection.h"

namespace Server {

ReaderPool::ReaderPool(const std::filesystem::path& file, int size)
{
    for (int i = 0; i < size; ++i) {
        _all.push_back(std::make_unique<Connection>(file, Connection::Role::Reader));
        _free.push_back(_all.back().get());
    }
}

ReaderPool::~ReaderPool() = default;

Connection& ReaderPool::Borrow()
{
    std::unique_lock lock(_mutex);
    // The predicate is tested again after every wake, so back() never meets an empty list.
    _returned.wait(lock, [this] { return !_free.empty(); });
    Connection* connection = _free.back();
    _free.pop_back();
    return *connection;
}

void ReaderPool::GiveBack(Connection& connection)
{
    {
        std::lock_guard lock(_mutex);
        _free.push_back(&connection);
    }
    _returned.notify_one();
}

} // namespace Server
