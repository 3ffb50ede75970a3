/*
 * Hands out document references that reach the server through the connection that was the default
 * when DefaultInstance was called.
 */
#include "Platform/Backend/DocumentDatabase.h"

#include "Platform/Backend/BackendApp.h"

namespace Platform::Backend {

DocumentDatabase DocumentDatabase::DefaultInstance() { return DocumentDatabase(BackendApp::Default()); }

DocumentReference DocumentDatabase::Document(const std::string& collection, const std::string& id) const
{
    return DocumentReference(_app, collection, id);
}

} // namespace Platform::Backend
