/*
 * Reads the text values of a libpq result and frees it at the end; integers go through
 * ParseInteger, which throws on text that is not wholly a number.
 */
#include "Server/PostgresResult.h"

#include <libpq-fe.h>

#include <charconv>
#include <stdexcept>
#include <utility>

namespace Server {

namespace {

std::int64_t ParseInteger(const char* text, std::size_t length)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text, text + length, value);
    // from_chars stops at the first character it cannot use, so "12.5" leaves end short of the
    // length and is refused.
    if (error != std::errc() || end != text + length) {
        throw std::runtime_error("database: \"" + std::string(text, length) + "\" is not an integer");
    }
    return value;
}

} // namespace

PostgresResult::PostgresResult(pg_result* result) : _result(result) {}

PostgresResult::~PostgresResult() { PQclear(_result); }

// PQclear ignores null, so the emptied source frees nothing.
PostgresResult::PostgresResult(PostgresResult&& other) noexcept : _result(std::exchange(other._result, nullptr)) {}

int PostgresResult::Rows() const { return PQntuples(_result); }

std::int64_t PostgresResult::Int(int row, int column) const
{
    // A NULL has empty text, which ParseInteger refuses; test IsNull first.
    return ParseInteger(PQgetvalue(_result, row, column), static_cast<std::size_t>(PQgetlength(_result, row, column)));
}

std::string PostgresResult::Text(int row, int column) const
{
    return {PQgetvalue(_result, row, column), static_cast<std::size_t>(PQgetlength(_result, row, column))};
}

bool PostgresResult::IsNull(int row, int column) const { return PQgetisnull(_result, row, column) != 0; }

std::int64_t PostgresResult::Changes() const
{
    const char* touched = PQcmdTuples(_result);
    const std::string text = touched != nullptr ? touched : "";
    // libpq gives empty text for commands without a row count.
    return text.empty() ? 0 : ParseInteger(text.data(), text.size());
}

std::optional<std::int64_t> PostgresResult::ScalarInt() const
{
    if (Rows() == 0) {
        return std::nullopt;
    }
    return Int(0, 0);
}

} // namespace Server
