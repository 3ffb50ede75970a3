/*
 * Registers the callable that deletes the account of whoever calls it.
 */
#include "Server/AccountFunctions.h"

#include "Server/AuthStore.h"
#include "Server/FunctionRegistry.h"

namespace Server {

namespace {

nlohmann::json DeleteUser(CallContext& call, const Payload&)
{
    // The uid comes from the call context and the payload is ignored, so a request cannot name
    // another account.
    call.auth.DeleteAccount(call.uid);
    return {{"success", true}};
}

} // namespace

void AccountFunctions::Register(FunctionRegistry& registry, const char* region) { registry.Add(region, "deleteUser", &DeleteUser); }

} // namespace Server
