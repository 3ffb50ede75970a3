#pragma once

#include "Backend/ThreadSafeEvent.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"
#include "Engine/Tasks/Task.h"
#include "Platform/Backend/Auth.h"
#include "Platform/Backend/User.h"

#include <memory>
#include <optional>

namespace Kelvaro::Backend {

// The player's sign-in, on "AuthManager_Auto" for the whole run. When it wakes it waits for the
// shared backend dependency check, keeps the auth service, follows its sign-in state and signs in
// anonymously when nobody is signed in, so every install has an account from its first run.
class AuthManager : public Engine::Component {
public:
    using SignedInEvent = ThreadSafeEvent<const Platform::Backend::User&>;
    using SignedOutEvent = ThreadSafeEvent<>;

    static constexpr const char* ObjectName = "AuthManager_Auto";

    static Engine::Ref<AuthManager> Instance();
    // Start-up hook, before the first scene loads.
    static void AutoBootstrap();

    // The auth service, once the dependency check reported the backend available; null before
    // that, and for the whole run when it did not.
    const Platform::Backend::Auth* Auth() const { return _auth ? &*_auth : nullptr; }
    // Asked of the auth service each time; none before it is ready or while nobody is signed in.
    std::optional<Platform::Backend::User> CurrentUser() const;
    bool IsSignedIn() const { return CurrentUser().has_value(); }

    // Raised on the backend's worker thread at every change of the signed-in user; a handler
    // that touches scene objects hands its work to the main thread itself.
    SignedInEvent& OnSignedIn() { return *_onSignedIn; }
    SignedOutEvent& OnSignedOut() { return *_onSignedOut; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Task<void> StartUpAsync(Engine::Ref<AuthManager> self);
    void FollowAuthState();

    static Engine::SingletonSlot<AuthManager> _instance;

    std::optional<Platform::Backend::Auth> _auth;
    int _stateListener = 0;
    // Shared with the state listener, which runs on the worker and may outlive this component.
    std::shared_ptr<SignedInEvent> _onSignedIn = std::make_shared<SignedInEvent>();
    std::shared_ptr<SignedOutEvent> _onSignedOut = std::make_shared<SignedOutEvent>();
};

} // namespace Kelvaro::Backend
