/*
 * Calls a named server function by wrapping the payload in a "data" member, posting it signed from
 * a BackendApp job, and decoding the "result" member of the reply. Errors reach the caller through
 * the task.
 */
#include "Platform/Backend/Functions.h"

#include "Platform/Backend/BackendApp.h"
#include "Platform/Backend/BackendError.h"
#include "Platform/Backend/ValueJson.h"

namespace Platform::Backend {

Functions Functions::ForRegion(std::string region) { return Functions(BackendApp::Default(), std::move(region)); }

Engine::Task<Value> Functions::CallAsync(std::string name, Value::Map payload) const
{
    // Without a server the call returns an already faulted task, and no job is queued.
    if (!_app->HasServer()) {
        return Engine::Task<Value>::FromException(std::make_exception_ptr(BackendError::Network("no game server is configured")));
    }
    const std::string path = "/v1/functions/" + HttpTransport::Segment(_region) + "/" + HttpTransport::Segment(name);
    nlohmann::ordered_json body{{"data", ValueJson::ToJson(Value(std::move(payload)))}};
    return _app->Run([path, body = std::move(body)](BackendApp& app) {
        const HttpTransport::Response response = app.SendSigned("POST", path, body);
        if (response.status != 200) {
            std::rethrow_exception(HttpTransport::ErrorOf(response, "FunctionsError"));
        }
        const auto result = response.body.is_object() ? response.body.find("result") : response.body.end();
        // A 200 reply without "result" still succeeds, with a default-constructed Value.
        return result == response.body.end() ? Value() : ValueJson::FromJson(*result);
    });
}

} // namespace Platform::Backend
