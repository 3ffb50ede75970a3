#pragma once

#include "Platform/Backend/DocumentSnapshot.h"
#include "Platform/Backend/FieldValue.h"

#include "Engine/Tasks/Task.h"

#include <memory>
#include <string>

namespace Platform::Backend {

class BackendApp;

// One document of the game server's database. Reads and writes run on the backend worker; a
// failure faults the task with a BackendError ("DocumentError" with the server's status, or
// "NetworkError").
class DocumentReference {
public:
    DocumentReference(std::shared_ptr<BackendApp> app, std::string collection, std::string id);

    const std::string& Collection() const { return _collection; }
    const std::string& Id() const { return _id; }

    // A missing document reads as a snapshot that does not exist, not as a failure.
    Engine::Task<DocumentSnapshot> GetAsync() const;
    // Replaces the whole document with these fields (no merge).
    Engine::Task<void> SetAsync(DocumentFields fields) const;
    // Changes only the named fields, in one write; fails when the document does not exist.
    Engine::Task<void> UpdateAsync(DocumentFields fields) const;

private:
    std::string Path() const;
    Engine::Task<void> WriteAsync(const char* method, DocumentFields fields) const;

    std::shared_ptr<BackendApp> _app;
    std::string _collection;
    std::string _id;
};

} // namespace Platform::Backend
