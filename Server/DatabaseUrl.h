#pragma once

#include <string>
#include <string_view>

namespace Server {

// The text that names a PostgreSQL database: a URL (postgresql://USER@HOST:PORT/DB) or libpq's
// "key=value" form. It may carry a password, so anything shown or logged goes through Redacted.
class DatabaseUrl {
public:
    // The same text with every password replaced by "***".
    static std::string Redacted(std::string_view url);
};

} // namespace Server
