#include "PostgresFixture.h"

#include "Support/TempDirectory.h"

#include "Server/Database.h"
#include "Server/PostgresSchema.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

namespace {

using Columns = std::set<std::string>;

Columns OnlyIn(const Columns& these, const Columns& others)
{
    Columns only;
    std::set_difference(these.begin(), these.end(), others.begin(), others.end(), std::inserter(only, only.end()));
    return only;
}

class StoreSchemaParityTest : public PostgresFixture {
protected:
    // "table.column" for every column of the store's own tables.
    static Columns SqliteColumns(Server::Database& store)
    {
        return store.Transact([&] {
            Columns columns;
            Server::SqlStatement& rows = store.Prepare("SELECT m.name || '.' || p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p"
                                                    " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'");
            while (rows.Step()) {
                columns.insert(rows.Text(0));
            }
            return columns;
        });
    }

    Columns PostgresColumns()
    {
        const Server::PostgresResult rows = database->Run("SELECT table_name || '.' || column_name FROM information_schema.columns"
                                                          " WHERE table_schema = current_schema() AND table_name <> 'schema_version'");
        Columns columns;
        for (int row = 0; row < rows.Rows(); ++row) {
            columns.insert(rows.Text(row, 0));
        }
        return columns;
    }
};

// A migration added to one store and not to the other fails here.
TEST_F(StoreSchemaParityTest, BothStoresHoldTheSameTablesAndColumns)
{
    const EngineTest::TempDirectory folder;
    Server::Database sqlite(folder.Path() / "server.db");
    Server::PostgresSchema::Migrate(*database);

    const Columns inSqlite = SqliteColumns(sqlite);
    const Columns inPostgres = PostgresColumns();
    EXPECT_THAT(OnlyIn(inSqlite, inPostgres), ::testing::IsEmpty()) << "a SQLite migration without its PostgreSQL step";
    EXPECT_THAT(OnlyIn(inPostgres, inSqlite), ::testing::IsEmpty()) << "a PostgreSQL migration without its SQLite step";
}

} // namespace
