/*
 * Runs store work in pooled transactions: Write and ReadWith pick the mode, Run borrows a
 * connection and makes it current, and Session hands that one to the work. One background thread
 * repeats the housekeeping until StopHousekeeping sets _stopping and joins it.
 */
#include "Server/PostgresStore.h"

#include "Server/CurrentSession.h"
#include "Server/PostgresSchema.h"

#include <cstdio>

namespace Server {

namespace {

using UsingConnection = CurrentSession<PostgresConnection>;

// Called while _pool is being initialised, so the tables are up to date before the pool opens its
// connections.
std::string Migrated(const std::string& url)
{
    PostgresConnection connection(url);
    PostgresSchema::Migrate(connection);
    return url;
}

} // namespace

PostgresStore::PostgresStore(const std::string& url, std::size_t connections) : _pool(Migrated(url), connections) {}

// The thread uses _mutex and _stop, so it must have ended before the members are destroyed.
PostgresStore::~PostgresStore() { StopHousekeeping(); }

void PostgresStore::SetHousekeeping(std::function<void()> work, std::chrono::seconds every)
{
    // An earlier thread must be joined first, since assigning to a joinable std::thread ends the
    // process.
    StopHousekeeping();
    // Once before serving: a start sweeps what expired while the server was down.
    Transact(work);
    _stopping = false;
    _housekeeper = std::thread([this, work = std::move(work), every] { Housekeep(work, every); });
}

Store::Health PostgresStore::CheckHealth()
{
    try {
        Read([&] { Prepare("SELECT 1").ScalarInt(); });
    } catch (const std::exception& error) {
        return {false, error.what()};
    }
    return {};
}

void PostgresStore::Write(const std::function<void()>& work) { Run(work, PostgresConnection::Mode::ReadCommitted); }

void PostgresStore::ReadWith(const std::function<void()>& work) { Run(work, PostgresConnection::Mode::ReadOnlySnapshot); }

// A call nested in another is part of the outer transaction, whatever it asks for.
void PostgresStore::Run(const std::function<void()>& work, PostgresConnection::Mode mode)
{
    if (UsingConnection::Get() != nullptr) {
        work();
        return;
    }
    _pool.Transact(
        [&](PostgresConnection& connection) {
            const UsingConnection scope(connection);
            work();
        },
        mode);
}

SqlSession& PostgresStore::Session() { return UsingConnection::Required(); }

void PostgresStore::Housekeep(const std::function<void()>& work, std::chrono::seconds every)
{
    std::unique_lock lock(_mutex);
    while (!_stop.wait_for(lock, every, [this] { return _stopping; })) {
        // Unlocked during the sweep so that StopHousekeeping can set the flag meanwhile; wait_for
        // tests it before waiting, so no further sweep starts.
        lock.unlock();
        try {
            Transact(work);
        } catch (const std::exception& error) {
            // An exception leaving the thread would end the server; the next round tries again.
            std::fprintf(stderr, "kelvaro-server: housekeeping failed: %s\n", error.what());
        }
        lock.lock();
    }
}

void PostgresStore::StopHousekeeping()
{
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _stop.notify_all();
    if (_housekeeper.joinable()) {
        _housekeeper.join();
    }
}

} // namespace Server
