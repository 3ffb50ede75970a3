/*
 * Wraps one SQLite statement handle from prepare to finalize. Values go in through Bind, Step
 * moves along the rows, and the column readers look at the row Step last reached. The result codes
 * of preparing, binding and stepping pass through Check, which turns failures into exceptions:
 * ConstraintViolation for a broken constraint, runtime_error for the rest.
 */
#include "Server/Statement.h"

#include "Server/ConstraintViolation.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Server {

namespace {

// A primary key clash counts as Unique, so callers need not know which of the two indexes refused
// the row.
ConstraintViolation::Kind ConstraintKind(int extendedCode)
{
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return ConstraintViolation::Kind::Unique;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return ConstraintViolation::Kind::ForeignKey;
    case SQLITE_CONSTRAINT_CHECK: return ConstraintViolation::Kind::Check;
    case SQLITE_CONSTRAINT_NOTNULL: return ConstraintViolation::Kind::NotNull;
    default: return ConstraintViolation::Kind::Other;
    }
}

} // namespace

Statement::Statement(sqlite3* connection, std::string_view sql) : _connection(connection)
{
    // If this throws, the destructor does not run, but SQLite leaves the handle null on a failed
    // prepare, so nothing leaks.
    Check(sqlite3_prepare_v3(connection, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &_statement, nullptr));
}

Statement::~Statement() { sqlite3_finalize(_statement); }

Statement& Statement::Bind(int index, std::int64_t value)
{
    Check(sqlite3_bind_int64(_statement, index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before Step.
    Check(sqlite3_bind_text64(_statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::BindNull(int index)
{
    Check(sqlite3_bind_null(_statement, index));
    return *this;
}

bool Statement::Step()
{
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    Check(result);
    return false;
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(_statement, column); }

std::string Statement::Text(int column) const
{
    // The text is fetched before its length because the fetch may convert the value to UTF-8 and
    // change the byte count. Using that length keeps embedded zero bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)));
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }

void Statement::Reset()
{
    sqlite3_reset(_statement);
    // sqlite3_reset keeps the bound values; without this call a parameter left unbound would reuse
    // the previous one.
    sqlite3_clear_bindings(_statement);
}

void Statement::Check(int result) const
{
    if (result == SQLITE_OK) {
        return;
    }
    const std::string message = std::string("database: ") + sqlite3_errmsg(_connection);
    // The result says only that some constraint failed; the connection's extended code tells which
    // kind.
    if (result == SQLITE_CONSTRAINT) {
        throw ConstraintViolation(ConstraintKind(sqlite3_extended_errcode(_connection)), {}, message);
    }
    throw std::runtime_error(message);
}

} // namespace Server
