#pragma once

#include "Server/CallContext.h"
#include "Server/FunctionRegistry.h"
#include "Server/PhoneVerifications.h"
#include "Server/RateLimits.h"
#include "Server/TokenSigner.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Server {

class ApiError;
class AuthStore;
class Store;
class PlatformIdentity;
class SmsOutbox;
struct ServerConfig;

// The wire protocol's endpoints, apart from HTTP itself: each takes the request's parts and gives
// the status and JSON body to answer with. Each runs in one transaction of the store; a refusal
// changes nothing.
class Endpoints {
public:
    struct Reply {
        int status = 200;
        nlohmann::json body;
    };

    static constexpr std::size_t MaxBodyBytes = 64 * 1024;
    // Arrays and objects inside one another; no request needs more than a few levels.
    static constexpr int MaxNesting = 32;

    // What the server lends the endpoints; each outlives them.
    struct Services {
        Store& database;
        AuthStore& auth;
        const PlatformIdentity& identity;
        SmsOutbox& outbox;
        const ServerConfig& config;
    };

    Endpoints(Services services, FunctionRegistry functions);

    // 200 {"ok": true, "store": "ok"} while the store reads and writes; 503 with what it failed with.
    Reply Health();
    // The caller is the address the request came from, for the limits per caller.
    Reply SignInAnonymously(const std::string& caller);
    Reply Refresh(const std::string& body);
    Reply SignOut(const std::string& authorization);
    // The platform identity provider's stand-in: an ID token for the account the player chose.
    // Only for callers on this machine (the sign-in plugin of a game beside the server).
    Reply IssuePlatformIdToken(const std::string& body, bool fromLoopback);
    // Texts an SMS code to {"phoneNumber"}; answers {"verificationId"}.
    Reply SendPhoneCode(const std::string& body, const std::string& caller);
    // Sign-in, and link to the caller's account, with a credential: {"providerId": "platform",
    // "idToken"} or {"providerId": "phone", "verificationId", "smsCode"}.
    Reply SignInWithCredential(const std::string& body);
    Reply LinkCredential(const std::string& authorization, const std::string& body);
    Reply Call(const std::string& region, const std::string& name, const std::string& authorization, const std::string& body);
    Reply GetDocument(const std::string& collection, const std::string& id, const std::string& authorization);
    Reply SetDocument(const std::string& collection, const std::string& id, const std::string& authorization, const std::string& body);
    Reply UpdateDocument(const std::string& collection, const std::string& id, const std::string& authorization, const std::string& body);

    static Reply Error(const ApiError& error);
    static Reply Error(int httpStatus, const std::string& statusName, const std::string& message);

private:
    using DocumentWriter = nlohmann::json (*)(CallContext&, const std::string&, const nlohmann::json&);
    // A set or an update of a user document, with the same checks before and inside the transaction.
    Reply WriteDocument(const std::string& collection, const std::string& id, const std::string& authorization, const std::string& body,
        DocumentWriter write);
    // Runs the work, turning every failure into an error reply.
    template <class Work>
    Reply Guarded(Work&& work);
    // The same, with the whole work in one transaction of the store.
    template <class Work>
    Reply GuardedTransaction(Work&& work);
    // The claims of the call's bearer id token, checked without the store.
    TokenSigner::Claims VerifiedClaims(const std::string& authorization) const;
    // The signed-in caller, once its session is found live; inside the call's transaction.
    CallContext LiveCaller(const TokenSigner::Claims& claims);
    static nlohmann::json ParseObject(const std::string& body);
    static void RequireUsersCollection(const std::string& collection);
    // The credential's verified identity; a refused phone code is answered as it is, committed.
    struct Credential;
    Credential ReadCredential(const nlohmann::json& request);

    Store& _database;
    AuthStore& _auth;
    PhoneVerifications _phoneCodes;
    RateLimits _limits;
    const PlatformIdentity& _identity;
    SmsOutbox& _outbox;
    FunctionRegistry _functions;
    const ServerConfig& _config;
};

} // namespace Server
