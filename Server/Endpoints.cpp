/*
 * Turns the parts of a request into a status and a JSON body. Function calls, document calls and
 * sign-out check the bearer token first, then open a transaction in which LiveCaller checks the
 * session and the work runs; linking does all of this inside one transaction. A failure is thrown
 * through the transaction and becomes an error reply in Guarded. A reply returned from inside ends
 * the work normally, even when it carries a refusal, which is how the outcome of a refused phone
 * code is kept.
 */
#include "Server/Endpoints.h"

#include "Server/ApiError.h"
#include "Server/AuthStore.h"
#include "Server/ConstraintViolation.h"
#include "Server/Store.h"
#include "Server/PhoneVerifications.h"
#include "Server/PlatformIdentity.h"
#include "Server/RateLimits.h"
#include "Server/ServerConfig.h"
#include "Server/UserDocuments.h"

#include <chrono>
#include <cstdio>

namespace Server {

namespace {

// The space belongs to the prefix, so what follows it is the token itself.
constexpr std::string_view BearerPrefix = "Bearer ";
constexpr std::int64_t HourMs = 3'600'000;
constexpr std::chrono::seconds HousekeepingInterval{60};

// The one shape that sign-in, refresh and link all answer with, so a client can read them alike.
Endpoints::Reply SessionReply(const AuthStore::Session& session)
{
    return {200,
        {{"uid", session.uid},
            {"idToken", session.idToken},
            {"refreshToken", session.refreshToken},
            {"expiresIn", session.expiresIn},
            {"email", session.email},
            {"displayName", session.displayName},
            {"isAnonymous", session.anonymous}}};
}

std::string RequireText(const nlohmann::json& request, const char* key)
{
    const auto found = request.find(key);
    // A missing key, a null and a number are all refused here; an empty string passes and is left
    // to the code that uses it.
    if (found == request.end() || !found->is_string()) {
        throw ApiError::InvalidArgument("\"" + std::string(key) + "\" must be a string");
    }
    return found->get<std::string>();
}

std::string BearerToken(const std::string& authorization)
{
    // A header shorter than the prefix compares unequal, and the prefix with nothing after it is
    // refused too. "Bearer abc" gives "abc".
    if (authorization.compare(0, BearerPrefix.size(), BearerPrefix) != 0 || authorization.size() == BearerPrefix.size()) {
        throw ApiError::Unauthenticated("the call carries no bearer id token");
    }
    return authorization.substr(BearerPrefix.size());
}

// The stand-in is the only identity provider this server knows, so without it no platform token is
// issued or taken.
ApiError StandInOff()
{
    return ApiError::FailedPrecondition("platform sign-in is off on this server; start it with --identity-stand-in to sign players in");
}

Endpoints::Reply DocumentReply(nlohmann::json fields) { return {200, {{"fields", std::move(fields)}}}; }

} // namespace

// A verified credential: a platform identity or a phone number, or the refusal of a phone code.
struct Endpoints::Credential {
    // Set for a platform sign-in and empty for a phone one; callers choose the path by it.
    std::optional<PlatformIdentity::Claims> platform;
    std::string phone;
    // Kept so that the caller can finish the verification once it accepts the credential.
    std::string verificationId;
    // Must be looked at before the other fields: when it is set, the credential proves nothing.
    std::optional<ApiError> refusal;
};

Endpoints::Endpoints(Services services, FunctionRegistry functions)
    : _database(services.database),
      _auth(services.auth),
      _phoneCodes(services.database),
      _limits(services.database),
      _identity(services.identity),
      _outbox(services.outbox),
      _functions(std::move(functions)),
      _config(services.config)
{
    // Only what outlives the store's writer thread is captured: the store itself and the settings.
    _database.SetHousekeeping(
        [&database = _database, &config = _config] {
            // One reading of the clock serves both sweeps, so they judge expiry by the same
            // moment.
            const std::int64_t now = config.NowMilliseconds();
            // Made afresh over the captured store, because _phoneCodes and _limits belong to this
            // object, which the store's writer thread may outlive.
            PhoneVerifications(database).Sweep(now);
            RateLimits(database).Sweep(now);
        },
        HousekeepingInterval);
}

namespace {

// Only the server's own failures reach here; their texts name no token.
Endpoints::Reply InternalError(const std::exception& error)
{
    // The details go to the server's own error stream; the client gets the fixed text below, which
    // tells nothing of the inside.
    std::fprintf(stderr, "kelvaro-server: internal error: %s\n", error.what());
    return Endpoints::Error(ApiError(ApiError::Status::Internal, "the server failed to answer the call"));
}

} // namespace

// The transaction sits inside the guard, so an exception passes through Transact before it becomes
// a reply. With the two swapped, Transact would see a normal return and take the failed work for a
// success.
template <class Work>
Endpoints::Reply Endpoints::GuardedTransaction(Work&& work)
{
    return Guarded([&] { return _database.Transact(work); });
}

template <class Work>
Endpoints::Reply Endpoints::Guarded(Work&& work)
{
    // Handlers are tried in order, so the general std::exception comes last and takes only what
    // the two above it did not.
    try {
        return work();
    } catch (const ApiError& error) {
        return Error(error);
    } catch (const ConstraintViolation& violation) {
        // A key another row holds is a refusal; a broken check or missing parent is the server's fault.
        if (violation.GetKind() == ConstraintViolation::Kind::Unique) {
            return Error(ApiError::AlreadyExists("the call clashes with what the store already holds"));
        }
        return InternalError(violation);
    } catch (const std::exception& error) {
        return InternalError(error);
    }
}

Endpoints::Reply Endpoints::Health()
{
    const Store::Health health = _database.CheckHealth();
    return {health.ok ? 200 : 503, {{"ok", health.ok}, {"store", health.ok ? std::string("ok") : health.problem}}};
}

Endpoints::Reply Endpoints::SignInAnonymously(const std::string& caller)
{
    return GuardedTransaction([&] {
        const std::int64_t now = _config.NowMilliseconds();
        // Counted by the request's address over an hour, before the account is made and in the
        // same transaction, so the count and the account are kept or dropped together.
        _limits.Take({"accounts per caller", _config.accountsPerCallerPerHour, HourMs, "too many accounts were made from here; try again in an hour"},
            caller, now);
        return SessionReply(_auth.CreateAnonymousAccount(now));
    });
}

// Needs no bearer token, since the refresh token in the body is what proves the caller. The body
// is checked before the transaction opens, so a malformed one never takes the store.
Endpoints::Reply Endpoints::Refresh(const std::string& body)
{
    return Guarded([&] {
        const nlohmann::json request = ParseObject(body);
        const auto token = request.find("refreshToken");
        if (token == request.end() || !token->is_string()) {
            throw ApiError::InvalidArgument("\"refreshToken\" must be a string");
        }
        return _database.Transact([&] { return SessionReply(_auth.Refresh(token->get<std::string>(), _config.NowMilliseconds())); });
    });
}

Endpoints::Reply Endpoints::SignOut(const std::string& authorization)
{
    return Guarded([&] {
        const TokenSigner::Claims claims = VerifiedClaims(authorization);
        return _database.Transact([&] {
            // The session must still be live to be revoked, and it is the token's own session, not
            // the account's others, that is named here.
            _auth.RevokeSession(LiveCaller(claims).sessionId);
            return Reply{200, nlohmann::json::object()};
        });
    });
}

Endpoints::Reply Endpoints::IssuePlatformIdToken(const std::string& body, bool fromLoopback)
{
    // Both gates come before the body is read, so a refused caller learns nothing about its body.
    if (!_config.identityStandIn) {
        return Error(StandInOff());
    }
    if (!fromLoopback) {
        return Error(ApiError::PermissionDenied("the platform identity stand-in answers only this machine"));
    }
    return Guarded([&] {
        const nlohmann::json request = ParseObject(body);
        // Optional, but checked once present: {"displayName": null} is refused, while leaving the
        // key out gives an empty name.
        const std::string displayName = request.contains("displayName") ? RequireText(request, "displayName") : std::string();
        const std::string token = _identity.IssueIdToken(RequireText(request, "clientId"), RequireText(request, "email"), displayName, _config.NowMilliseconds());
        return Reply{200, {{"idToken", token}}};
    });
}

Endpoints::Reply Endpoints::SendPhoneCode(const std::string& body, const std::string& caller)
{
    return Guarded([&] {
        const std::string phone = RequireText(ParseObject(body), "phoneNumber");
        // Start returns the text to send instead of sending it, so the transaction does not wait
        // on the outbox.
        const PhoneVerifications::Started started
            = _database.Transact([&] { return _phoneCodes.Start(phone, caller, _config.NowMilliseconds()); });
        // Texted after the commit, once: a failed send leaves an unused code that expires.
        _outbox.Send(started.text.to, started.text.text, started.text.sentAtMs);
        // The client sends this id back with the code the player types; ReadCredential needs both.
        return Reply{200, {{"verificationId", started.verificationId}}};
    });
}

Endpoints::Reply Endpoints::SignInWithCredential(const std::string& body)
{
    return GuardedTransaction([&] {
        const Credential credential = ReadCredential(ParseObject(body));
        if (credential.refusal) {
            // Returned, not thrown: the transaction then commits, keeping whatever CheckCode wrote
            // about the failed try. Throwing would take that back.
            return Error(*credential.refusal);
        }
        const std::int64_t now = _config.NowMilliseconds();
        if (credential.platform) {
            return SessionReply(_auth.SignInWithPlatform(*credential.platform, now));
        }
        // Finished in the transaction that signs the player in, so if the sign-in throws, the
        // verification is not left finished without a session to show for it.
        _phoneCodes.Finish(credential.verificationId);
        return SessionReply(_auth.SignInWithPhone(credential.phone, now));
    });
}

Endpoints::Reply Endpoints::LinkCredential(const std::string& authorization, const std::string& body)
{
    return GuardedTransaction([&] {
        // The session is checked before the credential, so a caller without a live one never gets
        // as far as trying a phone code.
        const CallContext call = LiveCaller(VerifiedClaims(authorization));
        const Credential credential = ReadCredential(ParseObject(body));
        if (credential.refusal) {
            return Error(*credential.refusal);
        }
        if (credential.platform) {
            // Links to the uid and session of the checked token; the body has no say in which
            // account is changed.
            return SessionReply(_auth.LinkPlatform(call.uid, call.sessionId, *credential.platform, call.nowMs));
        }
        _phoneCodes.Finish(credential.verificationId);
        return SessionReply(_auth.LinkPhone(call.uid, call.sessionId, credential.phone, call.nowMs));
    });
}

// Turns a request's credential into a verified identity by its "providerId". The phone branch
// works on the store, so this runs inside the caller's transaction. Bad input is thrown, but a
// refused phone code comes back in the refusal field, because the caller has to commit it.
Endpoints::Credential Endpoints::ReadCredential(const nlohmann::json& request)
{
    const std::string provider = RequireText(request, "providerId");
    if (provider == "platform") {
        // Verify is given this client id, so without one there is nothing to check a token
        // against.
        if (_config.platformClientId.empty()) {
            throw ApiError::FailedPrecondition("platform sign-in is not configured on this server");
        }
        if (!_config.identityStandIn) {
            throw StandInOff();
        }
        return {_identity.Verify(RequireText(request, "idToken"), _config.platformClientId, _config.NowMilliseconds()), {}, {}, std::nullopt};
    }
    if (provider == "phone") {
        const std::string verificationId = RequireText(request, "verificationId");
        PhoneVerifications::Check check = _phoneCodes.CheckCode(verificationId, RequireText(request, "smsCode"), _config.NowMilliseconds());
        // The refusal travels with the phone number; callers test it before they use the number.
        return {std::nullopt, std::move(check.phone), verificationId, std::move(check.refusal)};
    }
    throw ApiError::InvalidArgument("\"providerId\" must be \"platform\" or \"phone\"");
}

Endpoints::Reply Endpoints::Call(const std::string& region, const std::string& name, const std::string& authorization, const std::string& body)
{
    // Looked up before the token is checked, so an unknown function is NOT_FOUND even for a caller
    // who is not signed in.
    const FunctionRegistry::Function* function = _functions.Find(region, name);
    if (function == nullptr) {
        return Error(ApiError::NotFound("no function \"" + name + "\" in region \"" + region + "\""));
    }
    // Signature and body are checked before the store is locked; only the session check and the
    // function itself run in the transaction.
    return Guarded([&] {
        const TokenSigner::Claims claims = VerifiedClaims(authorization);
        const nlohmann::json request = ParseObject(body);
        const auto data = request.find("data");
        // A body without "data" gives the function a null payload, the same as {"data": null}.
        const Payload payload(data == request.end() ? nlohmann::json() : *data);
        // Holds its surroundings by reference, which is sound because it runs before this block
        // returns.
        const auto run = [&] {
            CallContext call = LiveCaller(claims);
            return Reply{200, {{"result", function->handler(call, payload)}}};
        };
        // The access given at registration decides the kind of transaction, so a function that
        // writes must not be registered as ReadsOnly.
        return function->access == FunctionRegistry::Access::ReadsOnly ? _database.Read(run) : _database.Transact(run);
    });
}

Endpoints::Reply Endpoints::GetDocument(const std::string& collection, const std::string& id, const std::string& authorization)
{
    return Guarded([&] {
        // Checked before the token, so another collection is NOT_FOUND with or without a valid
        // one.
        RequireUsersCollection(collection);
        const TokenSigner::Claims claims = VerifiedClaims(authorization);
        return _database.Read([&] {
            CallContext call = LiveCaller(claims);
            // The id comes from the path and need not be the caller's own; Get receives the call
            // as well, to know who is asking.
            std::optional<nlohmann::json> fields = UserDocuments::Get(call, id);
            if (!fields) {
                throw ApiError::NotFound("no user document users/" + id);
            }
            return DocumentReply(std::move(*fields));
        });
    });
}

// Shares its whole course with UpdateDocument; the two differ only in the writer they pass.
Endpoints::Reply Endpoints::SetDocument(const std::string& collection, const std::string& id, const std::string& authorization, const std::string& body)
{
    return WriteDocument(collection, id, authorization, body, &UserDocuments::Set);
}

Endpoints::Reply Endpoints::UpdateDocument(
    const std::string& collection, const std::string& id, const std::string& authorization, const std::string& body)
{
    return WriteDocument(collection, id, authorization, body, &UserDocuments::Update);
}

Endpoints::Reply Endpoints::WriteDocument(
    const std::string& collection, const std::string& id, const std::string& authorization, const std::string& body, DocumentWriter write)
{
    return Guarded([&] {
        RequireUsersCollection(collection);
        const TokenSigner::Claims claims = VerifiedClaims(authorization);
        // Without a "fields" key the writer is handed null and has to deal with it. The parsing
        // happens before the transaction opens.
        const nlohmann::json fields = ParseObject(body).value("fields", nlohmann::json());
        return _database.Transact([&] {
            CallContext call = LiveCaller(claims);
            // The reply carries the fields the writer returns, not the ones the request sent.
            return DocumentReply(write(call, id, fields));
        });
    });
}

Endpoints::Reply Endpoints::Error(const ApiError& error) { return Error(error.HttpCode(), error.StatusName(), error.what()); }

Endpoints::Reply Endpoints::Error(int httpStatus, const std::string& statusName, const std::string& message)
{
    // For example, 404 with {"error": {"status": "NOT_FOUND", "message": "no such endpoint"}}.
    return {httpStatus, {{"error", {{"status", statusName}, {"message", message}}}}};
}

TokenSigner::Claims Endpoints::VerifiedClaims(const std::string& authorization) const
{
    // Does not show that the session still lives: a token whose session was revoked gets past
    // this, so LiveCaller has to follow before its uid is acted on.
    return _auth.VerifyIdToken(BearerToken(authorization), _config.NowMilliseconds());
}

CallContext Endpoints::LiveCaller(const TokenSigner::Claims& claims)
{
    // Comes before the context is built, so a CallContext made here stands for a session that
    // passed. Run in the same transaction as the work it admits.
    _auth.RequireLiveSession(claims);
    return CallContext{_database, _auth, _config, claims.uid, claims.sessionId, _config.NowMilliseconds()};
}

// A body nested deeper than MaxNesting is refused while it is read: copying or writing out a value
// recurses once per level, and 64 KiB hold some 30,000 levels, enough to overflow a thread's stack.
nlohmann::json Endpoints::ParseObject(const std::string& body)
{
    const auto refuseDeepNesting = [](int depth, nlohmann::json::parse_event_t event, const nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        // The depth counts the levels already open, 0 for the outermost object, so 32 levels pass
        // and the opening of a 33rd is refused.
        if (opens && depth >= MaxNesting) {
            throw ApiError::InvalidArgument("the body nests deeper than " + std::to_string(MaxNesting) + " levels");
        }
        return true;
    };
    // An empty body counts as {}. The last argument makes a syntax error give a discarded value
    // instead of an exception; the ApiError thrown by the callback still gets out.
    nlohmann::json parsed = nlohmann::json::parse(body.empty() ? std::string("{}") : body, refuseDeepNesting, false);
    if (parsed.is_discarded()) {
        throw ApiError::InvalidArgument("the body is not valid JSON");
    }
    // An array or a bare number is valid JSON, but the callers look up keys, so only an object
    // goes on.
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
