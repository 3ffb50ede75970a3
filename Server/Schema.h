#pragma once

namespace Server {

class Database;

// The store's tables by version. A store opened by an older server is brought forward step by
// step at start, each step in its own transaction; the version lives in SQLite's user_version.
class Schema {
public:
    static void Migrate(Database& database);
    static int LatestVersion();
};

} // namespace Server
