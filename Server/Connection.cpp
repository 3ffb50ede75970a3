#include "Server/Connection.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Server {

namespace {

constexpr int BusyTimeoutMilliseconds = 5000;

} // namespace

Connection::Connection(const std::filesystem::path& file, Role role)
{
    const int opened = sqlite3_open_v2(file.c_str(), &_connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        const std::string reason = _connection != nullptr ? sqlite3_errmsg(_connection) : sqlite3_errstr(opened);
        sqlite3_close(_connection);
        throw std::runtime_error("cannot open the database " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(_connection, BusyTimeoutMilliseconds);
    Execute("PRAGMA foreign_keys=ON");
    if (role == Role::Reader) {
        Execute("PRAGMA query_only=ON");
    }
}

Connection::~Connection()
{
    _statements.clear();
    sqlite3_close(_connection);
}

Statement& Connection::Prepare(const std::string& sql)
{
    auto found = _statements.find(sql);
    if (found == _statements.end()) {
        found = _statements.emplace(sql, std::make_unique<Statement>(_connection, sql)).first;
    }
    found->second->Reset();
    _used.push_back(found->second.get());
    return *found->second;
}

void Connection::Execute(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(_connection, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errmsg(_connection);
        sqlite3_free(error);
        throw std::runtime_error("database: " + message);
    }
}

std::int64_t Connection::Changes() const { return sqlite3_changes64(_connection); }

void Connection::ResetUsed()
{
    for (Statement* statement : _used) {
        statement->Reset();
    }
    _used.clear();
}

void Connection::Transact(const char* begin, const std::function<void()>& work)
{
    try {
        Execute(begin);
        work();
        ResetUsed();
        Execute("COMMIT");
    } catch (...) {
        RollBackQuietly();
        throw;
    }
}

void Connection::RollBackQuietly()
{
    ResetUsed();
    if (InTransaction()) {
        sqlite3_exec(_connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool Connection::InTransaction() const { return sqlite3_get_autocommit(_connection) == 0; }

bool Connection::ReadOnly() const { return sqlite3_db_readonly(_connection, "main") == 1; }

} // namespace Server
