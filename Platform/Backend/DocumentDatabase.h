#pragma once

#include "Platform/Backend/DocumentReference.h"

#include <memory>
#include <string>

namespace Platform::Backend {

class BackendApp;

// The game server's document database on the default connection.
class DocumentDatabase {
public:
    static DocumentDatabase DefaultInstance();

    // collection/id, for example users/<uid>.
    DocumentReference Document(const std::string& collection, const std::string& id) const;

private:
    explicit DocumentDatabase(std::shared_ptr<BackendApp> app) : _app(std::move(app)) {}

    std::shared_ptr<BackendApp> _app;
};

} // namespace Platform::Backend
