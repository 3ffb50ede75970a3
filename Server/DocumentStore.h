#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Server {

class Store;

// The stored fields of each account's user document, without the ledger's. Inside the caller's
// transaction.
class DocumentStore {
public:
    explicit DocumentStore(Store& store) : _store(store) {}

    // None when the account has no document.
    std::optional<nlohmann::json> Stored(const std::string& uid);
    // The same, with the document's row held until the transaction ends, so that two writes at once
    // are made in turn and neither loses the other's fields. A missing document is held by a blank
    // row, which the write then fills or its failing transaction takes back.
    std::optional<nlohmann::json> Held(const std::string& uid);
    void Save(const std::string& uid, const nlohmann::json& fields);

private:
    Store& _store;
};

} // namespace Server
