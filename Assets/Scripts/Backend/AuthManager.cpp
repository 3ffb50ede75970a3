#include "Backend/AuthManager.h"

#include "Backend/AttributionEvents.h"
#include "Backend/BackendInit.h"
#include "Engine/Base/Log.h"

#include <exception>

namespace Kelvaro::Backend {

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

} // namespace

Engine::SingletonSlot<AuthManager> AuthManager::_instance;

Engine::Ref<AuthManager> AuthManager::Instance() { return _instance.Get(); }

void AuthManager::AutoBootstrap() { _instance.CreatePersistent(ObjectName); }

std::optional<Platform::Backend::User> AuthManager::CurrentUser() const
{
    return _auth ? _auth->CurrentUser() : std::nullopt;
}

void AuthManager::Awake()
{
    if (_instance.ClaimPersistent(*this)) {
        StartUpAsync(this).Forget();
    }
}

void AuthManager::OnDestroy()
{
    if (_auth) {
        _auth->RemoveStateChangedListener(_stateListener);
    }
}

Engine::Task<void> AuthManager::StartUpAsync(Engine::Ref<AuthManager> self)
{
    std::string failure;
    try {
        const Platform::Backend::DependencyStatus status = co_await BackendInit::EnsureReadyAsync();
        if (!self) {
            co_return;
        }
        if (status != Platform::Backend::DependencyStatus::Available) {
            Engine::Log::Error("[AuthManager] Backend deps not available: " + Platform::Backend::DependencyStatusName(status));
            co_return;
        }
        self->_auth = Platform::Backend::Auth::DefaultInstance();
        self->FollowAuthState();
        const Platform::Backend::Auth auth = *self->_auth;
        if (!auth.CurrentUser()) {
            Engine::Log::Info("[AuthManager] no current user — signing in anonymously");
            const Platform::Backend::User user = co_await auth.SignInAnonymouslyAsync();
            Engine::Log::Info("[AuthManager] anon sign-in OK · uid=" + user.UserId);
            AttributionEvents::Registration("anonymous");
        }
        const std::optional<Platform::Backend::User> user = auth.CurrentUser();
        Engine::Log::Info(std::string("[AuthManager] ready · signed-in=") + TrueFalse(user.has_value()) + " · anonymous="
                          + TrueFalse(user && user->IsAnonymous));
        co_return;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Error("[AuthManager] init failed: " + failure);
}

// The listener runs on the backend's worker thread, so it holds the events, never this component.
void AuthManager::FollowAuthState()
{
    _stateListener = _auth->AddStateChangedListener([signedIn = _onSignedIn, signedOut = _onSignedOut](const std::optional<Platform::Backend::User>& user) {
        if (user) {
            signedIn->Invoke(*user);
        } else {
            signedOut->Invoke();
        }
    });
}

} // namespace Kelvaro::Backend
