#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Server {

// One prepared statement of either store. Every value reaches SQL through Bind, never through the
// SQL text. A statement from SqlSession::Prepare comes reset and unbound; not shared between threads.
class SqlStatement {
public:
    virtual ~SqlStatement() = default;

    // Parameters are numbered from 1, as they are in the SQL (?1, ?2, ...). Return *this for chaining.
    virtual SqlStatement& Bind(int index, std::int64_t value) = 0;
    virtual SqlStatement& Bind(int index, std::string_view value) = 0;
    virtual SqlStatement& BindNull(int index) = 0;

    // Advances to the next row; false when there is none (the statement is done).
    virtual bool Step() = 0;

    // A NULL reads as 0 or as the empty text.
    virtual std::int64_t Int(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    virtual bool IsNull(int column) const = 0;

    // Runs a statement that yields no rows.
    void Run();
    // The single integer of a one-row query, or none when it yields no row.
    std::optional<std::int64_t> ScalarInt();
};

} // namespace Server
