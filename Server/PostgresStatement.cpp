/*
 * Runs shared SQL on PostgreSQL in the order bind, Step, read: Bind stores values by their SQLite
 * number, the first Step sends them through Execute, and later Steps only move _row over the
 * fetched rows. Reset clears values and rows but keeps the rewritten SQL.
 */
#include "Server/PostgresStatement.h"

#include "Server/PostgresConnection.h"

#include <stdexcept>

namespace Server {

PostgresStatement::PostgresStatement(PostgresConnection& connection, std::string_view sql)
    : _connection(connection), _sql(PostgresPlaceholders::FromSqlite(sql))
{
}

PostgresStatement& PostgresStatement::Bind(int index, std::int64_t value)
{
    Slot(index) = value;
    return *this;
}

PostgresStatement& PostgresStatement::Bind(int index, std::string_view value)
{
    Slot(index) = std::string(value);
    return *this;
}

PostgresStatement& PostgresStatement::BindNull(int index)
{
    Slot(index) = nullptr;
    return *this;
}

bool PostgresStatement::Step()
{
    if (!_result) {
        Execute();
    }
    // _row starts at -1, before the first row. With 2 rows the Steps move it to 0, 1 and then 2,
    // where it stays; further Steps return false without running the SQL again.
    if (_row + 1 >= _result->Rows()) {
        _row = _result->Rows();
        return false;
    }
    ++_row;
    return true;
}

std::int64_t PostgresStatement::Int(int column) const { return IsNull(column) ? 0 : _result->Int(_row, column); }

std::string PostgresStatement::Text(int column) const { return _result->Text(_row, column); }

bool PostgresStatement::IsNull(int column) const { return _result->IsNull(_row, column); }

void PostgresStatement::Reset()
{
    _bound.clear();
    _result.reset();
    _row = -1;
}

PostgresStatement::Bound& PostgresStatement::Slot(int index)
{
    if (index < 1) {
        throw std::out_of_range("database: parameters are numbered from 1");
    }
    if (_result) {
        throw std::logic_error("database: a value bound after the statement ran");
    }
    // A parameter left unbound is NULL, as SQLite has it.
    if (_bound.size() < static_cast<std::size_t>(index)) {
        _bound.resize(static_cast<std::size_t>(index));
    }
    return _bound[static_cast<std::size_t>(index) - 1];
}

void PostgresStatement::Execute()
{
    std::vector<PostgresConnection::Value> values;
    values.reserve(_sql.numbers.size());
    for (const int number : _sql.numbers) {
        // SQL using ?1 and ?3 has numbers {1, 3}, so $2 takes _bound[2], or NULL if nothing was
        // bound that far.
        if (static_cast<std::size_t>(number) > _bound.size()) {
            values.emplace_back(nullptr);
        } else {
            // Text goes in as a view of _bound, which must stay unchanged until Run returns.
            std::visit([&](const auto& value) { values.emplace_back(value); }, _bound[static_cast<std::size_t>(number) - 1]);
        }
    }
    _result.emplace(_connection.Run(_sql.sql, values));
}

} // namespace Server
