#include "Server/Database.h"

#include "Server/Schema.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <stdexcept>

namespace Server {

namespace {

constexpr int BusyTimeoutMilliseconds = 5000;

} // namespace

Database::Database(const std::filesystem::path& file)
{
    const int opened = sqlite3_open_v2(file.c_str(), &_connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        const std::string reason = _connection != nullptr ? sqlite3_errmsg(_connection) : sqlite3_errstr(opened);
        sqlite3_close(_connection);
        throw std::runtime_error("cannot open the database " + file.string() + ": " + reason);
    }
    // The store holds the players' data: readable by its owner only (SQLite gives its -wal and
    // -shm files the same mode).
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    sqlite3_busy_timeout(_connection, BusyTimeoutMilliseconds);
    // WAL with NORMAL sync: a commit is in the log before the call is answered, so a killed
    // process loses nothing it answered; only a power cut may lose the last commits.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA foreign_keys=ON");
    Schema::Migrate(*this);
}

Database::~Database()
{
    _statements.clear();
    sqlite3_close(_connection);
}

Statement& Database::Prepare(const std::string& sql)
{
    auto found = _statements.find(sql);
    if (found == _statements.end()) {
        found = _statements.emplace(sql, std::make_unique<Statement>(_connection, sql)).first;
    }
    found->second->Reset();
    _used.push_back(found->second.get());
    return *found->second;
}

void Database::Execute(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(_connection, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("database: " + message);
    }
}

std::int64_t Database::Changes() const { return sqlite3_changes64(_connection); }

int Database::SchemaVersion()
{
    Statement version(_connection, "PRAGMA user_version");
    return static_cast<int>(version.ScalarInt().value_or(0));
}

void Database::Begin() { Execute("BEGIN IMMEDIATE"); }
void Database::Commit()
{
    ResetUsed();
    Execute("COMMIT");
}

void Database::ResetUsed()
{
    for (Statement* statement : _used) {
        statement->Reset();
    }
    _used.clear();
}

void Database::Rollback()
{
    ResetUsed();
    if (sqlite3_get_autocommit(_connection) == 0) {
        sqlite3_exec(_connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

} // namespace Server
