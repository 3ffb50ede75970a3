#pragma once

#include "Server/CallContext.h"
#include "Server/Payload.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace Server {

// The callable functions by region and name.
class FunctionRegistry {
public:
    using Handler = std::function<nlohmann::json(CallContext&, const Payload&)>;

    void Add(const std::string& region, const std::string& name, Handler handler);
    // None for an unknown region or name.
    const Handler* Find(const std::string& region, const std::string& name) const;

    // Every function of the game, in the one region it runs in.
    static FunctionRegistry GameFunctions();

private:
    std::map<std::pair<std::string, std::string>, Handler> _handlers;
};

} // namespace Server
