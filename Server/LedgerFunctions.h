#pragma once

namespace Server {

class FunctionRegistry;

// "syncTokenEarn", "getUserState" and "devGrantTokens".
class LedgerFunctions {
public:
    static void Register(FunctionRegistry& registry, const char* region);
};

} // namespace Server
