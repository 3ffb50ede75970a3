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
    // A function that only reads runs on a read connection, beside the writer.
    enum class Access { Writes, ReadsOnly };
    struct Function {
        Handler handler;
        Access access = Access::Writes;
    };

    void Add(const std::string& region, const std::string& name, Handler handler, Access access = Access::Writes);
    // None for an unknown region or name.
    const Function* Find(const std::string& region, const std::string& name) const;

    // Every function of the game, in the one region it runs in.
    static FunctionRegistry GameFunctions();

private:
    std::map<std::pair<std::string, std::string>, Function> _functions;
};

} // namespace Server
