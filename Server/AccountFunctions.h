#pragma once

namespace Server {

class FunctionRegistry;

// "deleteUser": the caller's account and everything of it.
class AccountFunctions {
public:
    static void Register(FunctionRegistry& registry, const char* region);
};

} // namespace Server
