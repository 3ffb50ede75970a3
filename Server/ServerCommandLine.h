#pragma once

#include "Server/ServerConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace Server {

// kelvaro-server --port N --db FILE [--host HOST] [--platform-client-id ID] [--dev]
class ServerCommandLine {
public:
    struct Result {
        std::optional<ServerConfig> config;
        std::string error;
    };

    static Result Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

} // namespace Server
