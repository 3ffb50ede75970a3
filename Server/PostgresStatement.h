#pragma once

#include "Server/PostgresPlaceholders.h"
#include "Server/PostgresResult.h"
#include "Server/SqlStatement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Server {

class PostgresConnection;

// A statement of the shared SQL on one PostgreSQL connection: the bound values are kept until the
// first Step, which runs it; later Steps walk its rows. Reset before each use by
// PostgresConnection::Prepare.
class PostgresStatement final : public SqlStatement {
public:
    // The shared SQL (?1, ?2, ...).
    PostgresStatement(PostgresConnection& connection, std::string_view sql);

    PostgresStatement& Bind(int index, std::int64_t value) override;
    PostgresStatement& Bind(int index, std::string_view value) override;
    PostgresStatement& BindNull(int index) override;
    bool Step() override;
    std::int64_t Int(int column) const override;
    std::string Text(int column) const override;
    bool IsNull(int column) const override;

    void Reset();

private:
    using Bound = std::variant<std::nullptr_t, std::int64_t, std::string>;

    Bound& Slot(int index);
    void Execute();

    PostgresConnection& _connection;
    PostgresPlaceholders::Rewritten _sql;
    std::vector<Bound> _bound;
    std::optional<PostgresResult> _result;
    int _row = -1;
};

} // namespace Server
