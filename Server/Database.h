#pragma once

#include "Server/Statement.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace Server {

// The server's SQLite store: WAL journal, foreign keys on, a busy timeout for other processes that
// open the file, the schema migrated when it opens. Every call runs inside Transact, one writer at
// a time: SQLite serialises writers anyway, and one connection avoids busy-retry sleeps under load.
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs the work in one immediate transaction: committed when it returns, rolled back when it
    // throws (the exception passes on). Not reentrant.
    template <class Work>
    auto Transact(Work&& work) -> decltype(work())
    {
        std::lock_guard lock(_mutex);
        Begin();
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                Commit();
            } else {
                auto result = work();
                Commit();
                return result;
            }
        } catch (...) {
            Rollback();
            throw;
        }
    }

    // A cached statement for this SQL, reset and unbound. Only inside Transact.
    Statement& Prepare(const std::string& sql);
    // Runs SQL without parameters (schema work). Only inside Transact or before serving.
    void Execute(const std::string& sql);
    std::int64_t Changes() const;

    int SchemaVersion();

private:
    void Begin();
    void Commit();
    void Rollback();
    void ResetUsed();

    sqlite3* _connection = nullptr;
    std::mutex _mutex;
    std::unordered_map<std::string, std::unique_ptr<Statement>> _statements;
    // Reset when the transaction ends: a statement left mid-row would keep an old read snapshot
    // open, and the next write transaction would fail on it.
    std::vector<Statement*> _used;
};

} // namespace Server
