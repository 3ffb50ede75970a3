#pragma once

#include "Server/ServerConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace Server {

// kelvaro-server --port N --db FILE|URL [--secret-file FILE] [--host HOST] [--platform-client-id ID [--identity-stand-in]] [--dev] [--quiet] | --help
class ServerCommandLine {
public:
    struct Result {
        std::optional<ServerConfig> config;
        std::string error;
        // --help: print the usage and exit, successfully.
        bool help = false;
    };

    static Result Parse(const std::vector<std::string>& arguments);
    // The usage line and what each option does.
    static std::string Usage();
};

} // namespace Server
