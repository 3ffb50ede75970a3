/*
 * Declares the SQLite form of SqlStatement, which owns its statement handle and borrows the
 * connection.
 */
#pragma once

#include "Server/SqlStatement.h"

#include <cstdint>
#include <string>
#include <string_view>

// Declared here so that users of this header do not need sqlite3.h.
struct sqlite3;
struct sqlite3_stmt;

namespace Server {

// One prepared SQLite statement. Reset before each use by Connection::Prepare.
class Statement final : public SqlStatement {
public:
    Statement(sqlite3* connection, std::string_view sql);
    ~Statement() override;
    // A copy would finalize the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value) override;
    Statement& Bind(int index, std::string_view value) override;
    Statement& BindNull(int index) override;
    bool Step() override;
    std::int64_t Int(int column) const override;
    std::string Text(int column) const override;
    bool IsNull(int column) const override;

    void Reset();

private:
    void Check(int result) const;

    // Not owned: it must outlive the statement, since Check reads error texts from it.
    sqlite3* _connection;
    sqlite3_stmt* _statement = nullptr;
};

} // namespace Server
