/*
 * Maps a region and a name to the function that answers them and to the access it needs.
 * GameFunctions has each group of functions add its own under one region, and Find looks them up
 * for a call.
 */
#include "Server/FunctionRegistry.h"

#include "Server/AccountFunctions.h"
#include "Server/LeaderboardFunctions.h"
#include "Server/LedgerFunctions.h"
#include "Server/RedemptionFunctions.h"
#include "Server/ReferralFunctions.h"

namespace Server {

namespace {

constexpr const char* GameRegion = "us-central1";

} // namespace

void FunctionRegistry::Add(const std::string& region, const std::string& name, Handler handler, Access access)
{
    // Adding the same region and name again replaces the earlier function.
    _functions[{region, name}] = {std::move(handler), access};
}

const FunctionRegistry::Function* FunctionRegistry::Find(const std::string& region, const std::string& name) const
{
    const auto found = _functions.find({region, name});
    // Points into the registry, so it must not be kept beyond it.
    return found == _functions.end() ? nullptr : &found->second;
}

FunctionRegistry FunctionRegistry::GameFunctions()
{
    FunctionRegistry registry;
    LedgerFunctions::Register(registry, GameRegion);
    RedemptionFunctions::Register(registry, GameRegion);
    LeaderboardFunctions::Register(registry, GameRegion);
    AccountFunctions::Register(registry, GameRegion);
    ReferralFunctions::Register(registry, GameRegion);
    return registry;
}

} // namespace Server
