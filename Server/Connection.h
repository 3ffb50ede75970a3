#pragma once

#include "Server/SqlSession.h"
#include "Server/Statement.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace Server {

// One SQLite connection to the store with its prepared statements. Used by one thread at a time.
class Connection final : public SqlSession {
public:
    enum class Role { Writer, Reader };

    Connection(const std::filesystem::path& file, Role role);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Statement& Prepare(const std::string& sql) override;
    void Execute(const std::string& sql) override;
    std::int64_t Changes() const override;
    // Resets every statement used since the last call: a statement left mid-row would keep an old
    // read snapshot open, and the next write transaction would fail on it.
    void ResetUsed();
    // Runs the work in a transaction begun by `begin` ("BEGIN", "BEGIN IMMEDIATE"): committed when it
    // returns, rolled back when it throws (the exception passes on; a failing rollback is ignored).
    void Transact(const char* begin, const std::function<void()>& work);
    bool InTransaction() const;
    bool ReadOnly() const;

    sqlite3* Handle() const { return _connection; }

private:
    void RollBackQuietly();

    sqlite3* _connection = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Statement>> _statements;
    std::vector<Statement*> _used;
};

} // namespace Server
