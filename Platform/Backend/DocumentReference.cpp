/*
 * Reads and writes one document by turning typed fields into JSON and back around a signed HTTP
 * request. The path and body are prepared on the calling side and captured by value, so the job
 * given to BackendApp::Run does not depend on this object's lifetime. A read maps the reply
 * through FieldsOf and FromJson; a write builds its body with ToJson and looks only at the status.
 * A status other than 200 becomes a DocumentError, save the 404 that marks a missing document.
 */
#include "Platform/Backend/DocumentReference.h"

#include "Platform/Backend/BackendApp.h"
#include "Platform/Backend/BackendError.h"

namespace Platform::Backend {

namespace {

nlohmann::ordered_json ToJson(const FieldValue& value)
{
    return std::visit(
        [](const auto& plain) {
            // A timestamp becomes a nested object such as {"seconds": 5, "nanos": 0}, the shape
            // FromJson recognises; the other alternatives map straight to a JSON scalar.
            if constexpr (std::is_same_v<std::decay_t<decltype(plain)>, Timestamp>) {
                return nlohmann::ordered_json{{"seconds", plain.Seconds}, {"nanos", plain.Nanos}};
            } else {
                return nlohmann::ordered_json(plain);
            }
        },
        value);
}

std::optional<FieldValue> FromJson(const nlohmann::ordered_json& json)
{
    if (json.is_string()) {
        return json.get<std::string>();
    }
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    if (json.is_number_integer()) {
        return json.get<std::int64_t>();
    }
    // Both members must be integers: {"seconds": 5} alone yields nullopt, as do null, fractions
    // and arrays.
    if (json.is_object() && json.contains("seconds") && json["seconds"].is_number_integer() && json.contains("nanos")
        && json["nanos"].is_number_integer()) {
        return Timestamp{json["seconds"].get<std::int64_t>(), json["nanos"].get<std::int32_t>()};
    }
    return std::nullopt;
}

DocumentFields FieldsOf(const nlohmann::ordered_json& body, const std::string& id)
{
    DocumentFields fields;
    const auto found = body.is_object() ? body.find("fields") : body.end();
    if (found == body.end() || !found->is_object()) {
        return fields;
    }
    for (const auto& [name, json] : found->items()) {
        std::optional<FieldValue> value = FromJson(json);
        if (!value) {
            // Failing the whole read keeps an unknown type from looking like an absent field.
            throw BackendError("DocumentError", "the field " + name + " of " + id + " has a type the client does not know");
        }
        fields.emplace_back(name, std::move(*value));
    }
    return fields;
}

} // namespace

DocumentReference::DocumentReference(std::shared_ptr<BackendApp> app, std::string collection, std::string id)
    : _app(std::move(app)), _collection(std::move(collection)), _id(std::move(id))
{
}

std::string DocumentReference::Path() const
{
    // Encoding each part keeps a slash inside an id from adding a path level: users and a/b give
    // /v1/documents/users/a%2Fb.
    return "/v1/documents/" + HttpTransport::Segment(_collection) + "/" + HttpTransport::Segment(_id);
}

Engine::Task<DocumentSnapshot> DocumentReference::GetAsync() const
{
    return _app->Run([path = Path(), id = _id](BackendApp& app) {
        const HttpTransport::Response response = app.SendSigned("GET", path, std::nullopt);
        // Only a 404 with an "error" member counts as a missing document; any other 404 faults the
        // task below.
        if (response.status == 404 && response.body.is_object() && response.body.contains("error")) {
            return DocumentSnapshot(id, false, {});
        }
        if (response.status != 200) {
            std::rethrow_exception(HttpTransport::ErrorOf(response, "DocumentError"));
        }
        return DocumentSnapshot(id, true, FieldsOf(response.body, id));
    });
}

Engine::Task<void> DocumentReference::SetAsync(DocumentFields fields) const { return WriteAsync("PUT", std::move(fields)); }

Engine::Task<void> DocumentReference::UpdateAsync(DocumentFields fields) const { return WriteAsync("PATCH", std::move(fields)); }

Engine::Task<void> DocumentReference::WriteAsync(const char* method, DocumentFields fields) const
{
    // Starting from an object makes an empty field list go out as {} and not as null.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [name, value] : fields) {
        // A name given twice keeps its last value.
        json[name] = ToJson(value);
    }
    return _app->Run([method, path = Path(), body = nlohmann::ordered_json{{"fields", std::move(json)}}](BackendApp& app) {
        const HttpTransport::Response response = app.SendSigned(method, path, body);
        if (response.status != 200) {
            std::rethrow_exception(HttpTransport::ErrorOf(response, "DocumentError"));
        }
    });
}

} // namespace Platform::Backend
