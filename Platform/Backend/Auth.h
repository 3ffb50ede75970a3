#pragma once

#include "Platform/Backend/Credential.h"
#include "Platform/Backend/User.h"

#include "Engine/Tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Backend {

class BackendApp;

// The auth service of the game server, as a handle on the default connection. Sign-ins run on
// the backend worker; a change of the signed-in user is announced to the state listeners there,
// before the sign-in's task completes. Failures fault the task with a BackendError (type
// "AuthError", or "NetworkError" when the server cannot be reached).
class Auth {
public:
    static Auth DefaultInstance();

    // Any thread; none while nobody is signed in.
    std::optional<User> CurrentUser() const;

    // Has the server accept the saved session (or its last good copy) before the game relies on
    // it; signed out when it refuses them all. Never faults: offline, the saved session is kept.
    Engine::Task<void> RestoreSessionAsync() const;
    // A saved account could not be restored at start-up, so a sign-in now makes a new one.
    bool PreviousAccountLost() const;
    // Why the session cannot be kept in the data folder; empty when it can.
    std::string SessionStorageProblem() const;

    // A new anonymous account, which becomes the signed-in user.
    Engine::Task<User> SignInAnonymouslyAsync() const;
    // Signs in to the account that the credential belongs to (made for it when there is none), in
    // place of whoever was signed in.
    Engine::Task<User> SignInWithCredentialAsync(Credential credential) const;
    // Links the credential to the signed-in account, which keeps its user id and is no longer
    // anonymous. An AuthError whose message says the credential is already in use when another
    // account holds it.
    Engine::Task<User> LinkWithCredentialAsync(Credential credential) const;
    // Ends the session on the server (best effort) and here; the state change follows.
    Engine::Task<void> SignOutAsync() const;

    // Called on the backend worker after every change of the signed-in user, with that user (none:
    // signed out). Returns an id for removal.
    int AddStateChangedListener(std::function<void(const std::optional<User>&)> listener) const;
    void RemoveStateChangedListener(int id) const;

private:
    friend class PhoneAuthProvider;
    const std::shared_ptr<BackendApp>& App() const { return _app; }

    explicit Auth(std::shared_ptr<BackendApp> app) : _app(std::move(app)) {}

    std::shared_ptr<BackendApp> _app;
};

} // namespace Platform::Backend
