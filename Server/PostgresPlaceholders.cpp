#include "Server/PostgresPlaceholders.h"

#include <algorithm>
#include <cctype>

namespace Server {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The index just past what starts at `at` and runs to `close` (or to the end when it never closes).
std::size_t PastClose(std::string_view sql, std::size_t at, std::string_view open, std::string_view close)
{
    const std::size_t found = sql.find(close, at + open.size());
    return found == std::string_view::npos ? sql.size() : found + close.size();
}

// Where the literal, quoted name or comment starting at `at` ends; `at` itself when none starts there.
std::size_t PastQuoted(std::string_view sql, std::size_t at)
{
    const std::string_view rest = sql.substr(at);
    if (rest.starts_with('\'')) {
        return PastClose(sql, at, "'", "'");
    }
    if (rest.starts_with('"')) {
        return PastClose(sql, at, "\"", "\"");
    }
    if (rest.starts_with("--")) {
        return PastClose(sql, at, "--", "\n");
    }
    if (rest.starts_with("/*")) {
        return PastClose(sql, at, "/*", "*/");
    }
    return at;
}

} // namespace

PostgresPlaceholders::Rewritten PostgresPlaceholders::FromSqlite(std::string_view sql)
{
    struct Found {
        std::size_t at;
        std::size_t length;
        int number;
    };
    std::vector<Found> found;
    int highest = 0;
    std::size_t at = 0;
    while (at < sql.size()) {
        // A doubled quote inside a literal ('it''s') is two literals back to back: the same text.
        if (const std::size_t past = PastQuoted(sql, at); past != at) {
            at = past;
            continue;
        }
        if (sql[at] != '?') {
            ++at;
            continue;
        }
        std::size_t digitsEnd = at + 1;
        while (digitsEnd < sql.size() && IsDigit(sql[digitsEnd])) {
            ++digitsEnd;
        }
        const int number = digitsEnd > at + 1 ? std::stoi(std::string(sql.substr(at + 1, digitsEnd - at - 1))) : highest + 1;
        highest = std::max(highest, number);
        found.push_back({at, digitsEnd - at, number});
        at = digitsEnd;
    }
    Rewritten rewritten;
    for (const Found& parameter : found) {
        rewritten.numbers.push_back(parameter.number);
    }
    std::sort(rewritten.numbers.begin(), rewritten.numbers.end());
    rewritten.numbers.erase(std::unique(rewritten.numbers.begin(), rewritten.numbers.end()), rewritten.numbers.end());
    std::size_t copied = 0;
    for (const Found& parameter : found) {
        const auto dense = std::lower_bound(rewritten.numbers.begin(), rewritten.numbers.end(), parameter.number) - rewritten.numbers.begin() + 1;
        rewritten.sql.append(sql.substr(copied, parameter.at - copied)).append("$" + std::to_string(dense));
        copied = parameter.at + parameter.length;
    }
    rewritten.sql.append(sql.substr(copied));
    return rewritten;
}

} // namespace Server
