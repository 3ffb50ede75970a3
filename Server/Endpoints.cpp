#include "Server/Endpoints.h"

#include "Server/ApiError.h"
#include "Server/AuthStore.h"
#include "Server/Database.h"
#include "Server/ServerConfig.h"
#include "Server/UserDocuments.h"

#include <cstdio>

namespace Server {

namespace {

constexpr std::string_view BearerPrefix = "Bearer ";

Endpoints::Reply SessionReply(const AuthStore::Session& session)
{
    return {200, {{"uid", session.uid}, {"idToken", session.idToken}, {"refreshToken", session.refreshToken}, {"expiresIn", session.expiresIn}}};
}

std::string BearerToken(const std::string& authorization)
{
    if (authorization.compare(0, BearerPrefix.size(), BearerPrefix) != 0 || authorization.size() == BearerPrefix.size()) {
        throw ApiError::Unauthenticated("the call carries no bearer id token");
    }
    return authorization.substr(BearerPrefix.size());
}

Endpoints::Reply DocumentReply(nlohmann::json fields) { return {200, {{"fields", std::move(fields)}}}; }

} // namespace

Endpoints::Endpoints(Database& database, AuthStore& auth, FunctionRegistry functions, const ServerConfig& config)
    : _database(database), _auth(auth), _functions(std::move(functions)), _config(config)
{
}

template <class Work>
Endpoints::Reply Endpoints::Guarded(Work&& work)
{
    try {
        return _database.Transact(work);
    } catch (const ApiError& error) {
        return Error(error);
    } catch (const std::exception& error) {
        // Only the server's own failures reach here; their texts name no token.
        std::fprintf(stderr, "kelvaro-server: internal error: %s\n", error.what());
        return Error(ApiError(ApiError::Status::Internal, "the server failed to answer the call"));
    }
}

Endpoints::Reply Endpoints::Health() const { return {200, {{"ok", true}}}; }

Endpoints::Reply Endpoints::SignInAnonymously()
{
    return Guarded([&] { return SessionReply(_auth.CreateAnonymousAccount(_config.NowMilliseconds())); });
}

Endpoints::Reply Endpoints::Refresh(const std::string& body)
{
    return Guarded([&] {
        const nlohmann::json request = ParseObject(body);
        const auto token = request.find("refreshToken");
        if (token == request.end() || !token->is_string()) {
            throw ApiError::InvalidArgument("\"refreshToken\" must be a string");
        }
        return SessionReply(_auth.Refresh(token->get<std::string>(), _config.NowMilliseconds()));
    });
}

Endpoints::Reply Endpoints::SignOut(const std::string& authorization)
{
    return Guarded([&] {
        _auth.RevokeSession(Caller(authorization).sessionId);
        return Reply{200, nlohmann::json::object()};
    });
}

Endpoints::Reply Endpoints::Call(const std::string& region, const std::string& name, const std::string& authorization, const std::string& body)
{
    const FunctionRegistry::Handler* handler = _functions.Find(region, name);
    if (handler == nullptr) {
        return Error(ApiError::NotFound("no function \"" + name + "\" in region \"" + region + "\""));
    }
    return Guarded([&] {
        CallContext call = Caller(authorization);
        const nlohmann::json request = ParseObject(body);
        const auto data = request.find("data");
        const Payload payload(data == request.end() ? nlohmann::json() : *data);
        return Reply{200, {{"result", (*handler)(call, payload)}}};
    });
}

Endpoints::Reply Endpoints::GetDocument(const std::string& collection, const std::string& id, const std::string& authorization)
{
    return Guarded([&] {
        RequireUsersCollection(collection);
        CallContext call = Caller(authorization);
        std::optional<nlohmann::json> fields = UserDocuments::Get(call, id);
        if (!fields) {
            throw ApiError::NotFound("no user document users/" + id);
        }
        return DocumentReply(std::move(*fields));
    });
}

Endpoints::Reply Endpoints::SetDocument(const std::string& collection, const std::string& id, const std::string& authorization, const std::string& body)
{
    return Guarded([&] {
        RequireUsersCollection(collection);
        CallContext call = Caller(authorization);
        return DocumentReply(UserDocuments::Set(call, id, ParseObject(body).value("fields", nlohmann::json())));
    });
}

Endpoints::Reply Endpoints::UpdateDocument(
    const std::string& collection, const std::string& id, const std::string& authorization, const std::string& body)
{
    return Guarded([&] {
        RequireUsersCollection(collection);
        CallContext call = Caller(authorization);
        return DocumentReply(UserDocuments::Update(call, id, ParseObject(body).value("fields", nlohmann::json())));
    });
}

Endpoints::Reply Endpoints::Error(const ApiError& error) { return Error(error.HttpCode(), error.StatusName(), error.what()); }

Endpoints::Reply Endpoints::Error(int httpStatus, const std::string& statusName, const std::string& message)
{
    return {httpStatus, {{"error", {{"status", statusName}, {"message", message}}}}};
}

CallContext Endpoints::Caller(const std::string& authorization)
{
    const std::int64_t now = _config.NowMilliseconds();
    const TokenSigner::Claims claims = _auth.Authenticate(BearerToken(authorization), now);
    return CallContext{_database, _auth, _config, claims.uid, claims.sessionId, now};
}

nlohmann::json Endpoints::ParseObject(const std::string& body)
{
    nlohmann::json parsed = nlohmann::json::parse(body.empty() ? std::string("{}") : body, nullptr, false);
    if (parsed.is_discarded()) {
        throw ApiError::InvalidArgument("the body is not valid JSON");
    }
    if (!parsed.is_object()) {
        throw ApiError::InvalidArgument("the body must be a JSON object");
    }
    return parsed;
}

void Endpoints::RequireUsersCollection(const std::string& collection)
{
    if (collection != UserDocuments::Collection) {
        throw ApiError::NotFound("no collection \"" + collection + "\"");
    }
}

} // namespace Server
