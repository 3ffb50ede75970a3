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
    // A message about the URL (libpq's, which may quote the URL, or the part of it it could not
    // read, as given) with each of the URL's passwords replaced by "***" wherever it appears.
    static std::string RedactedMessage(std::string message, std::string_view url);
};

} // namespace Server
