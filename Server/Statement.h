#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Server {

// One prepared statement. Every value reaches SQL through Bind, never through the SQL text.
// Reset before each use by Database::Prepare; not shared between threads.
class Statement {
public:
    Statement(sqlite3* connection, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1, as SQLite numbers them. Returns *this for chaining.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view value);
    Statement& BindNull(int index);

    // Advances to the next row; false when there is none (the statement is done).
    bool Step();
    // Runs a statement that yields no rows.
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

    // The single integer of a one-row query, or none when it yields no row.
    std::optional<std::int64_t> ScalarInt();

    void Reset();

private:
    void Check(int result) const;

    sqlite3* _connection;
    sqlite3_stmt* _statement = nullptr;
};

} // namespace Server
