/*
 * Turns the argument list into a ServerConfig in one pass from left to right, then checks the
 * options against each other once all of them are read, so their order on the command line does
 * not matter. The first bad option or value ends the pass with a Result that holds only an error
 * text. A Result therefore carries a config, an error, or the help flag, and no half-filled config
 * leaves the parser.
 */
#include "Server/ServerCommandLine.h"

#include "Server/AccessLog.h"

#include <algorithm>
#include <charconv>

namespace Server {

namespace {

ServerCommandLine::Result Failure(std::string error) { return {std::nullopt, std::move(error)}; }

// Matches the scheme in lower case only; any other value of --db counts as a file path.
bool NamesPostgres(const std::string& value) { return value.starts_with("postgresql://") || value.starts_with("postgres://"); }

std::optional<int> ParsePort(const std::string& text)
{
    // The start value matters: from_chars leaves port untouched for an empty text or a number too
    // large for an int, yet its pointer can still equal end. Both cases then fail the port < 0
    // test. "80x" fails because the pointer stops at the x.
    int port = -1;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data(), end, port).ptr != end || port < 0 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

} // namespace

ServerCommandLine::Result ServerCommandLine::Parse(const std::vector<std::string>& arguments)
{
    // Searched before anything is parsed, so --help wins even when other arguments are wrong.
    if (std::ranges::find(arguments, "--help") != arguments.end()) {
        return {std::nullopt, {}, true};
    }
    ServerConfig config;
    config.accessLog = &AccessLog::ToStandardError;
    // Needed because 0 is both the default of config.port and a valid choice, so the config alone
    // cannot show whether --port was given.
    bool portGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--dev") {
            config.development = true;
            continue;
        }
        if (option == "--quiet") {
            config.accessLog = nullptr;
            continue;
        }
        if (option == "--identity-stand-in") {
            config.identityStandIn = true;
            continue;
        }
        // Comes before the value check, so a mistyped last option is reported as unknown and not
        // as lacking a value. It also lets the final else below stand for --host; a new option
        // with a value must be added to both places.
        if (option != "--port" && option != "--db" && option != "--host" && option != "--platform-client-id" && option != "--secret-file") {
            return Failure("unknown option '" + option + "'");
        }
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            return Failure("option " + option + " needs a value");
        }
        // Steps past the value, so the loop does not read it as an option next.
        const std::string& value = arguments[++i];
        if (option == "--port") {
            const std::optional<int> port = ParsePort(value);
            if (!port) {
                return Failure("--port needs a number from 0 to 65535, not '" + value + "'");
            }
            config.port = *port;
            portGiven = true;
        } else if (option == "--db") {
            if (NamesPostgres(value)) {
                config.databaseUrl = value;
            } else {
                config.database = value;
            }
        } else if (option == "--secret-file") {
            config.secretFile = value;
        } else if (option == "--platform-client-id") {
            config.platformClientId = value;
        } else {
            config.host = value;
        }
    }
    if (!portGiven || (config.database.empty() && config.databaseUrl.empty())) {
        return Failure("--port and --db are required");
    }
    // SecretFilePath would throw for the same combination; testing it here gives the user an
    // ordinary command-line error instead.
    if (config.OnPostgres() && config.secretFile.empty()) {
        return Failure("--db postgresql://... needs --secret-file: every server sharing the database must sign with one key");
    }
    return {std::move(config), {}};
}

std::string ServerCommandLine::Usage()
{
    return "usage: kelvaro-server --port N --db FILE|URL [options]\n"
           "  --port N                 the port to listen on; 0 picks a free one (the first line printed names it)\n"
           "  --db FILE                the SQLite store, made when missing (its folder must exist)\n"
           "  --db URL                 a PostgreSQL database, postgresql://USER@HOST:PORT/DB, that any number of servers\n"
           "                           share (the password, if any, from the URL, PGPASSWORD or ~/.pgpass)\n"
           "  --secret-file FILE       the signing key, made when missing (default: beside the SQLite store); required\n"
           "                           with a URL, and the same file for every server sharing the database\n"
           "  --host HOST              the address to listen on (127.0.0.1)\n"
           "  --platform-client-id ID  the web client id platform ID tokens must be issued for (none: platform sign-in is off)\n"
           "  --identity-stand-in      answer as the platform's identity provider for callers on this machine; only for a\n"
           "                           server the player's own game alone reaches\n"
           "  --dev                    answer the development grant devGrantTokens; never for a server players reach\n"
           "  --quiet                  write no access log (one line per request on stderr)\n"
           "  --help                   print this and exit";
}

} // namespace Server
