#pragma once

namespace Server {

class PostgresConnection;

// The PostgreSQL store's tables by version, the same tables and keys as the SQLite store's. Any
// number of servers may start on one database at once: the first to take the migration lock brings
// it forward step by step, each step in its own transaction, and the others find it done. The
// version lives in the table schema_version.
class PostgresSchema {
public:
    static void Migrate(PostgresConnection& connection);
    static int LatestVersion();
    static int Version(PostgresConnection& connection);
};

} // namespace Server
