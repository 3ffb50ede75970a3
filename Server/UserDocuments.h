#pragma once

#include "Server/CallContext.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Server {

// The "users" collection: one document per account, readable and writable by its own account
// only. The token counters are the server's (served from the ledger, never stored from a
// client); the phone fields hold only what the auth store verified; a document is created with
// zero counters and both gates false.
class UserDocuments {
public:
    static constexpr const char* Collection = "users";

    // The document's fields, or none when it does not exist.
    static std::optional<nlohmann::json> Get(CallContext& call, const std::string& id);
    // Replaces the whole document (creating it when missing); returns what is now stored.
    static nlohmann::json Set(CallContext& call, const std::string& id, const nlohmann::json& fields);
    // Changes the named fields of an existing document (NOT_FOUND when missing).
    static nlohmann::json Update(CallContext& call, const std::string& id, const nlohmann::json& fields);

};

} // namespace Server
