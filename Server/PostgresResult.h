#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct pg_result;

namespace Server {

// The rows of one PostgreSQL statement, owned: freed with this object. Values arrive as text and are
// read by row and column, both numbered from 0.
class PostgresResult {
public:
    explicit PostgresResult(pg_result* result);
    ~PostgresResult();
    PostgresResult(PostgresResult&& other) noexcept;
    PostgresResult& operator=(PostgresResult&&) = delete;
    PostgresResult(const PostgresResult&) = delete;
    PostgresResult& operator=(const PostgresResult&) = delete;

    int Rows() const;
    std::int64_t Int(int row, int column) const;
    std::string Text(int row, int column) const;
    bool IsNull(int row, int column) const;
    // The rows an INSERT, UPDATE or DELETE touched.
    std::int64_t Changes() const;
    // The single integer of a one-row query, or none when it yields no row.
    std::optional<std::int64_t> ScalarInt() const;

private:
    pg_result* _result;
};

} // namespace Server
