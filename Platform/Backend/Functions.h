#pragma once

#include "Platform/Backend/Value.h"

#include "Engine/Tasks/Task.h"

#include <memory>
#include <string>

namespace Platform::Backend {

class BackendApp;

// The callable functions of one region of the game server. A call carries the signed-in
// account's id token; the reply's decoded value completes the task, and a refusal or a transport
// failure faults it with a BackendError (type "FunctionsError" with the server's status, or
// "NetworkError").
class Functions {
public:
    static Functions ForRegion(std::string region);

    Engine::Task<Value> CallAsync(std::string name, Value::Map payload) const;

private:
    Functions(std::shared_ptr<BackendApp> app, std::string region) : _app(std::move(app)), _region(std::move(region)) {}

    std::shared_ptr<BackendApp> _app;
    std::string _region;
};

} // namespace Platform::Backend
