#pragma once

#include "Backend/PendingPhoneVerification.h"
#include "Engine/Events/ThreadSafeEvent.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"
#include "Engine/Tasks/Task.h"
#include "Platform/Backend/Auth.h"
#include "Platform/Backend/User.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace Kelvaro::Backend {

// The player's sign-in, on "AuthManager_Auto" for the whole run. When it wakes it waits for the
// shared backend dependency check, keeps the auth service, follows its sign-in state and signs in
// anonymously when nobody is signed in, so every install has an account from its first run.
class AuthManager : public Engine::Component {
public:
    using SignedInEvent = Engine::ThreadSafeEvent<const Platform::Backend::User&>;
    using SignedOutEvent = Engine::ThreadSafeEvent<>;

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

    // Raised on the main thread at every change of the signed-in user, before OnAccountChanged.
    SignedInEvent& OnSignedIn() { return *_onSignedIn; }
    SignedOutEvent& OnSignedOut() { return *_onSignedOut; }
    // Raised on the main thread when the start-up is done (the account is known) and after every
    // change of the signed-in user; a view showing the account works it out again then.
    SignedOutEvent& OnAccountChanged() { return *_onAccountChanged; }
    // Signs in anonymously when nobody is signed in, as a first start does (after an account
    // deletion, so the run goes on with an account). Main thread.
    Engine::Task<void> SignInAgainAsync();

    // Platform account. Links the platform ID token's account to the signed-in player, anonymous or
    // not, who keeps the user id; when that account already belongs to another player (the server
    // answers ALREADY_EXISTS), signs in to that one instead and says so. With nobody signed in it
    // signs in directly. Main thread; every failure fails the task ("AuthManager not initialized"
    // before the backend is ready).
    Engine::Task<Platform::Backend::User> LinkOrSignInPlatformAsync(std::optional<std::string> platformIdToken, std::optional<std::string> accessToken);
    Engine::Task<Platform::Backend::User> SignInWithPlatformAsync(std::optional<std::string> platformIdToken, std::optional<std::string> accessToken);
    Engine::Task<void> SignOutAsync();
    // The type name and message of the error and of every error it wraps, depth first, joined by " | ".
    static std::string FlattenExceptionMessage(const std::exception_ptr& error);
    // The link failed because another account holds the credential: the server's ALREADY_EXISTS
    // status, somewhere in the error's chain. Its wording is not read.
    static bool IsCredentialAlreadyInUse(const std::exception_ptr& linkError);

    // Phone verification by SMS code. The send completes once the code is on its way (or the
    // retrieval time-out passed); its verification id stays here, pending, for the code entry.
    // Throws "AuthManager not initialized" at the call before the backend is ready.
    Engine::Task<void> SendPhoneVerificationAsync(const std::string& phoneNumberE164);
    // Links the verified number to the signed-in player; an empty id means the pending one.
    Engine::Task<Platform::Backend::User> LinkPhoneCredentialAsync(const std::string& verificationId, const std::string& smsCode);
    // Signs in with the verified number instead: the player becomes whoever owns it.
    Engine::Task<Platform::Backend::User> VerifyPhoneOtpAsync(const std::string& smsCode);
    static constexpr std::int64_t PhoneRetrievalTimeoutMilliseconds = 60000;

    // The one-time install-referral redemption, started by the start-up once a player is signed
    // in: reads the install referrer (once per install) and, for an inviter other than this
    // player, asks the server to redeem it. Returns at once; the work goes on in the reader's answer.
    void TryRedeemInstallReferralAsync();
    // Never fails. A failure that may pass by itself (no connection, the server failing) forgets
    // that the referrer was read, so a later start reads and redeems it again.
    static Engine::Task<void> CallRedeemReferralAsync(std::string rawReferrer);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Task<void> StartUpAsync(Engine::Ref<AuthManager> self);
    // tellLostAccount: a saved account that could not be restored is told to the player.
    static Engine::Task<void> EnsureSignedInAsync(Platform::Backend::Auth auth, bool tellLostAccount);
    void FollowAuthState();
    static void CheckReferral(const Engine::Ref<AuthManager>& self, const std::optional<std::string>& rawReferrer);
    static Engine::Task<Platform::Backend::User> LinkOrSignIn(Platform::Backend::Auth auth, Platform::Backend::Credential credential);
    static Engine::Task<Platform::Backend::User> UsePhoneCredential(Platform::Backend::Auth auth, std::shared_ptr<PendingPhoneVerification> pending,
        std::string verificationId, std::string smsCode, bool link);

    static Engine::SingletonSlot<AuthManager> _instance;

    std::optional<Platform::Backend::Auth> _auth;
    int _stateListener = 0;
    // Shared with the state listener, which runs on the worker and may outlive this component.
    std::shared_ptr<SignedInEvent> _onSignedIn = std::make_shared<SignedInEvent>();
    std::shared_ptr<SignedOutEvent> _onSignedOut = std::make_shared<SignedOutEvent>();
    std::shared_ptr<SignedOutEvent> _onAccountChanged = std::make_shared<SignedOutEvent>();
    // Shared with the phone provider's callbacks, which run on the worker.
    std::shared_ptr<PendingPhoneVerification> _pendingPhoneVerificationId = std::make_shared<PendingPhoneVerification>();
};

} // namespace Kelvaro::Backend
