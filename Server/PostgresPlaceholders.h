#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Server {

// The store's SQL names its parameters as SQLite does (?1, ?2, ..., or a bare ? for one more than
// the highest number so far); PostgreSQL wants $1, $2, ... with none left out, since it cannot tell
// the type of a parameter the SQL never uses. So the numbers the SQL uses are renumbered densely, in
// their order. Quoted text, quoted names and comments are copied as they are.
class PostgresPlaceholders {
public:
    struct Rewritten {
        std::string sql;
        // The SQLite number of $1, $2, ...
        std::vector<int> numbers;
    };

    static Rewritten FromSqlite(std::string_view sql);
};

} // namespace Server
