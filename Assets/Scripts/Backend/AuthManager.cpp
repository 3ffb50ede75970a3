/*
 * Keeps the player signed in to the backend and moves the session between anonymous, platform and
 * phone accounts. Awake starts StartUpAsync, which waits for the backend, follows auth changes,
 * restores the saved session, finishes an interrupted deletion and signs in anonymously if nobody
 * is left; after that the install referral is redeemed. Until that start-up has set _auth, the
 * public methods answer with no user, a finished task or an error. The work after an await uses
 * copies of the auth handle and shared holders, since the component may be destroyed meanwhile.
 */
#include "Backend/AuthManager.h"

#include "Backend/AccountService.h"
#include "Backend/AttributionEvents.h"
#include "Backend/BackendInit.h"
#include "Backend/GameFunctions.h"
#include "Backend/PhoneVerificationCallbacks.h"
#include "Backend/PlayInstallReferrerReader.h"
#include "Backend/StartUpSignIn.h"
#include "Backend/TokenWallet.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Base/Log.h"
#include "Engine/Loop/PlayerNotices.h"
#include "Engine/Tasks/MainThreadQueue.h"
#include "Engine/Text/TextFormat.h"
#include "Platform/Backend/BackendError.h"
#include "Platform/Backend/PhoneAuthProvider.h"

#include <exception>
#include <stdexcept>

namespace Kelvaro::Backend {

namespace {

using Platform::Backend::User;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The server's status for a credential another account holds.
constexpr const char* AlreadyExistsStatus = "ALREADY_EXISTS";
constexpr const char* AccountLostNotice =
    "Your previous account could not be restored, so the game made a new one. The tokens it held stay with it on the server.";
constexpr const char* NoPendingVerification = "No pending phone verification — call SendPhoneVerificationAsync first";

// Builds the error without throwing it; the caller decides where to throw.
std::logic_error NotInitialized() { return std::logic_error("AuthManager not initialized"); }

// Gives back a task that has already failed, so a refused call reports its error where the task is
// awaited, like a failure of the backend.
template <class T>
Engine::Task<T> Refused(const char* message)
{
    return Engine::Task<T>::FromException(std::make_exception_ptr(std::logic_error(message)));
}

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
    // Only the component that wins the slot runs the start-up, so a duplicate neither signs in nor
    // adds a listener.
    if (_instance.ClaimPersistent(*this)) {
        StartUpAsync(this).Forget();
    }
}

void AuthManager::OnDestroy()
{
    // A duplicate, or a component destroyed before the backend was ready, has no auth handle and
    // so no listener to remove.
    if (_auth) {
        _auth->RemoveStateChangedListener(_stateListener);
    }
}

Engine::Task<void> AuthManager::StartUpAsync(Engine::Ref<AuthManager> self)
{
    // Lives in the coroutine's frame, so it covers the whole start-up, waits included, and ends on
    // every way out: the early returns, success and failure.
    const StartUpSignIn::Scope signingIn;
    std::string failure;
    try {
        const Platform::Backend::DependencyStatus status = co_await BackendInit::EnsureReadyAsync();
        // The component can be destroyed during the wait, so the reference is tested before its
        // fields are written.
        if (!self) {
            co_return;
        }
        if (status != Platform::Backend::DependencyStatus::Available) {
            Engine::Log::Error("[AuthManager] Backend deps not available: " + Platform::Backend::DependencyStatusName(status));
            co_return;
        }
        self->_auth = Platform::Backend::Auth::DefaultInstance();
        // Attached before the session is restored, so a change caused by the restore or by the
        // steps after it is also passed on.
        self->FollowAuthState();
        // A copy of the handle, so the remaining steps do not read the component's field after a
        // wait.
        const Platform::Backend::Auth auth = *self->_auth;
        const Engine::Task<void> restoring = auth.RestoreSessionAsync();
        co_await restoring;
        // Has to follow the restore, because it compares the restored user's id with the id saved
        // for deletion, and precede the sign-in, because it may sign that user out.
        const Engine::Task<bool> finishing = AccountService::FinishInterruptedDeletionAsync();
        const bool deletionFinished = co_await finishing;
        // When a pending deletion has just ended, the missing account is what the player asked
        // for, so the notice about a lost account is held back.
        const Engine::Task<void> ensuring = EnsureSignedInAsync(auth, !deletionFinished);
        co_await ensuring;
        const std::optional<Platform::Backend::User> user = auth.CurrentUser();
        Engine::Log::Info(std::string("[AuthManager] ready · signed-in=") + TrueFalse(user.has_value()) + " · anonymous="
                          + TrueFalse(user && user->IsAnonymous));
        // Tested again, since the waits above may have outlived the component.
        if (self) {
            // Raised at the end of every completed start-up, even when no account could be made,
            // so listeners can take the final state.
            self->_onAccountChanged->Invoke();
            self->TryRedeemInstallReferralAsync();
        }
        co_return;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Error("[AuthManager] init failed: " + failure);
}

// A session that cannot be kept would give a new account at every start, so none is made.
Engine::Task<void> AuthManager::EnsureSignedInAsync(Platform::Backend::Auth auth, bool tellLostAccount)
{
    // A restored session ends the method here, so the registration event below is sent only for a
    // new account.
    if (auth.CurrentUser()) {
        co_return;
    }
    if (const std::string problem = auth.SessionStorageProblem(); !problem.empty()) {
        Engine::Log::Error("[AuthManager] not signing in: " + problem);
        Engine::PlayerNotices::Post("Your account cannot be kept in the game's data folder (" + problem
            + "), so the game plays without one until that is mended.");
        co_return;
    }
    Engine::Log::Info("[AuthManager] no current user — signing in anonymously");
    const Engine::Task<User> signingIn = auth.SignInAnonymouslyAsync();
    const User user = co_await signingIn;
    Engine::Log::Info("[AuthManager] anon sign-in OK · uid=" + user.UserId);
    AttributionEvents::Registration("anonymous");
    // Needs both: the caller allows the notice, and the auth service reports that an earlier
    // account was lost. A first start has no earlier account and shows nothing.
    if (tellLostAccount && auth.PreviousAccountLost()) {
        Engine::Log::Warning("[AuthManager] the previous account could not be restored; made a new one · uid=" + user.UserId);
        Engine::PlayerNotices::Post(AccountLostNotice);
    }
    // Asked a second time because saving the new session can fail although the check before the
    // sign-in found no problem.
    if (const std::string problem = auth.SessionStorageProblem(); !problem.empty()) {
        Engine::PlayerNotices::Post("Your account could not be saved in the game's data folder (" + problem + "); it lasts until the game closes.");
    }
}

Engine::Task<void> AuthManager::SignInAgainAsync()
{
    if (!_auth) {
        return Engine::Task<void>::Completed();
    }
    // Passes false because the caller has just deleted the account, so its loss needs no notice.
    return EnsureSignedInAsync(*_auth, false);
}

Engine::Task<User> AuthManager::LinkOrSignInPlatformAsync(std::optional<std::string> platformIdToken, std::optional<std::string> accessToken)
{
    if (!_auth) {
        return Refused<User>("AuthManager not initialized");
    }
    return LinkOrSignIn(*_auth, Platform::Backend::Credential::Platform(std::move(platformIdToken), std::move(accessToken)));
}

// Linking keeps the signed-in account, anonymous or not (a verified phone links it too), so its
// tokens stay the player's; only a platform account that another account holds signs in instead.
Engine::Task<User> AuthManager::LinkOrSignIn(Platform::Backend::Auth auth, Platform::Backend::Credential credential)
{
    const std::optional<User> current = auth.CurrentUser();
    // With nobody signed in there is nothing to link to, and the credential goes straight to the
    // sign-in below.
    if (current) {
        // Holds the error beyond the handler, because C++ does not allow co_await inside a catch
        // block and the fallback sign-in has to wait.
        std::exception_ptr failure;
        try {
            // The credential is passed on without a move, because the fallback sign-in may need it
            // again.
            const User linked = co_await auth.LinkWithCredentialAsync(credential);
            Engine::Log::Info(std::string(current->IsAnonymous ? "[AuthManager] Platform credential linked to anonymous account · uid="
                                                               : "[AuthManager] Platform credential linked to the signed-in account · uid=")
                + linked.UserId);
            co_return linked;
        } catch (...) {
            failure = std::current_exception();
        }
        const std::string flattened = Engine::TextFormat::ToLowerInvariant(FlattenExceptionMessage(failure));
        // Signing in after any other failure, such as a lost connection, could move the player to
        // a different account, so the original error goes back to the caller.
        if (!IsCredentialAlreadyInUse(failure)) {
            Engine::Log::Error("[AuthManager] Platform link failed unexpectedly: " + flattened);
            std::rethrow_exception(failure);
        }
        Engine::Log::Warning("[AuthManager] Platform link failed (cred-already-in-use) — falling back to sign-in to recover existing account · " + flattened);
    }
    // If "A" is signed in and the credential belongs to "B", the link fails with ALREADY_EXISTS
    // and this sign-in continues the session as "B".
    const User user = co_await auth.SignInWithCredentialAsync(credential);
    Engine::Log::Info("[AuthManager] Signed in with platform account · uid=" + user.UserId);
    co_return user;
}

Engine::Task<User> AuthManager::SignInWithPlatformAsync(std::optional<std::string> platformIdToken, std::optional<std::string> accessToken)
{
    if (!_auth) {
        return Refused<User>("AuthManager not initialized");
    }
    // Makes no attempt to link: the session goes to the credential's account whatever account was
    // signed in before.
    return _auth->SignInWithCredentialAsync(Platform::Backend::Credential::Platform(std::move(platformIdToken), std::move(accessToken)));
}

Engine::Task<void> AuthManager::SignOutAsync()
{
    return _auth ? _auth->SignOutAsync() : Engine::Task<void>::Completed();
}

std::string AuthManager::FlattenExceptionMessage(const std::exception_ptr& error)
{
    return Platform::Backend::BackendError::ChainText(error, Platform::Backend::BackendError::Walk::AllInner);
}

// Searches the error and, by calling itself, every error nested in it. An outer error with another
// status that wraps one with ALREADY_EXISTS therefore still counts.
bool AuthManager::IsCredentialAlreadyInUse(const std::exception_ptr& linkError)
{
    if (!linkError) {
        return false;
    }
    try {
        std::rethrow_exception(linkError);
    } catch (const Platform::Backend::BackendError& error) {
        if (error.Status() == AlreadyExistsStatus) {
            return true;
        }
    } catch (...) {
    }
    for (const std::exception_ptr& inner : Platform::Backend::BackendError::InnerErrorsOf(linkError)) {
        if (IsCredentialAlreadyInUse(inner)) {
            return true;
        }
    }
    return false;
}

Engine::Task<void> AuthManager::SendPhoneVerificationAsync(const std::string& phoneNumberE164)
{
    if (!_auth) {
        // This method is not a coroutine, so the error is thrown at the call itself and not
        // delivered through the task as in the other methods.
        throw NotInitialized();
    }
    Engine::TaskCompletionSource<void> sent;
    Platform::Backend::PhoneAuthOptions options{phoneNumberE164, PhoneRetrievalTimeoutMilliseconds, std::nullopt};
    // The callbacks get the shared holder of the pending id, the same one that
    // LinkPhoneCredentialAsync and VerifyPhoneOtpAsync read later, and the source that completes
    // the returned task.
    Platform::Backend::PhoneAuthProvider::GetInstance(*_auth).VerifyPhoneNumber(options, PhoneVerificationCallbacks::For(_pendingPhoneVerificationId, sent));
    return sent.GetTask();
}

Engine::Task<User> AuthManager::LinkPhoneCredentialAsync(const std::string& verificationId, const std::string& smsCode)
{
    if (!_auth) {
        return Refused<User>("AuthManager not initialized");
    }
    if (!_auth->CurrentUser()) {
        return Refused<User>("No current user to link");
    }
    // An empty verificationId means the id kept from the last send; a given id takes precedence
    // over it.
    const std::string id = verificationId.empty() ? _pendingPhoneVerificationId->Get().value_or("") : verificationId;
    if (id.empty()) {
        return Refused<User>(NoPendingVerification);
    }
    return UsePhoneCredential(*_auth, _pendingPhoneVerificationId, id, smsCode, true);
}

Engine::Task<User> AuthManager::VerifyPhoneOtpAsync(const std::string& smsCode)
{
    if (!_auth) {
        return Refused<User>("AuthManager not initialized");
    }
    // Unlike the link, this way takes no id from the caller, so a verification must have been sent
    // first.
    const std::optional<std::string> pending = _pendingPhoneVerificationId->Get();
    if (!pending) {
        return Refused<User>(NoPendingVerification);
    }
    // The last argument selects a sign-in, so the session moves to the phone number's account;
    // LinkPhoneCredentialAsync passes true and keeps the current one.
    return UsePhoneCredential(*_auth, _pendingPhoneVerificationId, *pending, smsCode, false);
}

// A failure leaves the pending id, so the caller can retry or fall back from a link to a sign-in.
Engine::Task<User> AuthManager::UsePhoneCredential(Platform::Backend::Auth auth, std::shared_ptr<PendingPhoneVerification> pending,
    std::string verificationId, std::string smsCode, bool link)
{
    Platform::Backend::Credential credential = Platform::Backend::PhoneAuthProvider::GetCredential(verificationId, smsCode);
    User user;
    if (link) {
        user = co_await auth.LinkWithCredentialAsync(std::move(credential));
    } else {
        user = co_await auth.SignInWithCredentialAsync(std::move(credential));
    }
    // Reached only after success, since a failed await leaves by its exception. The holder is a
    // shared_ptr taken by value, so it still exists if the component is gone, and clearing it
    // keeps a used id from being offered again.
    pending->Clear();
    co_return user;
}

void AuthManager::TryRedeemInstallReferralAsync()
{
    if (PlayInstallReferrerReader::AlreadyChecked()) {
        Engine::Log::Info("[AuthManager] install referrer already checked — skipping redeem");
        return;
    }
    // The callback holds a Ref and calls a static method, so an answer that comes after the
    // component is destroyed is still handled.
    PlayInstallReferrerReader::ReadAsync([self = Engine::Ref<AuthManager>(this)](const std::optional<std::string>& raw) { CheckReferral(self, raw); });
}

// The referrer is outside input: only its printable, capped form reaches the log.
void AuthManager::CheckReferral(const Engine::Ref<AuthManager>& self, const std::optional<std::string>& rawReferrer)
{
    const std::optional<std::string> inviter = PlayInstallReferrerReader::ParseReferrerUid(rawReferrer);
    if (!inviter || inviter->empty()) {
        Engine::Log::Info("[AuthManager] no referral UID found in install referrer · raw='" + Engine::Log::Printable(rawReferrer.value_or("")) + "'");
        return;
    }
    // If the component is gone there is no id to compare, so the self-referral test is skipped and
    // the request is still made.
    const std::optional<User> current = self ? self->CurrentUser() : std::nullopt;
    if (current && current->UserId == *inviter) {
        Engine::Log::Warning("[AuthManager] install referrer matches own UID, skipping (self-referral) · uid=" + Engine::Log::Printable(*inviter));
        return;
    }
    Engine::Log::Info("[AuthManager] install referrer parsed · uid=" + Engine::Log::Printable(*inviter) + " → calling redeemReferral");
    // The raw referrer is sent, not the parsed id; parsing here only decides whether a call is
    // worth making.
    CallRedeemReferralAsync(*rawReferrer).Forget();
}

Engine::Task<void> AuthManager::CallRedeemReferralAsync(std::string rawReferrer)
{
    // Carries the error out of the handler, so the log and the retry decision below can both
    // examine it.
    std::exception_ptr failure;
    try {
        Platform::Backend::Value::Map request{{"referrer", rawReferrer}};
        const Platform::Backend::Value reply = co_await GameFunctions::Client().CallAsync("redeemReferral", std::move(request));
        const bool success = reply.IsTrueAt("success");
        Engine::Log::Info(std::string("[AuthManager] redeemReferral → success=") + TrueFalse(success) + " · data=" + reply.ToText());
        if (!success) {
            // An answer without success is final: the checked key stays, and the next start does
            // not ask again.
            co_return;
        }
        // After a success the server's balance is taken over into the wallet, so no reward amount
        // is worked out here.
        co_await TokenWallet::StoreServerBalanceAsync();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    Engine::Log::Warning("[AuthManager] redeemReferral call failed: " + Engine::Log::MessageOf(failure));
    // Only a transient failure deletes the checked key, which lets the next start read the
    // referrer and call again. After any other failure the key stays, so a request that cannot
    // succeed is not repeated at every start.
    if (Platform::Backend::BackendError::IsTransient(failure)) {
        Engine::PlayerPrefs::DeleteKey(PlayInstallReferrerReader::CheckedKey);
        Engine::PlayerPrefs::Save();
        Engine::Log::Info("[AuthManager] install referrer will be read again at the next start");
    }
}

// The listener runs on the backend's worker thread, so it holds the events, never this component, and
// hands the change to the main thread, where every event is raised.
void AuthManager::FollowAuthState()
{
    _stateListener = _auth->AddStateChangedListener(
        [signedIn = _onSignedIn, signedOut = _onSignedOut, changed = _onAccountChanged](const std::optional<Platform::Backend::User>& user) {
            // The user is copied into the posted call, since the listener's argument is only a
            // reference and the call runs later on another thread.
            Engine::MainThreadQueue::Post([signedIn, signedOut, changed, user] {
                if (user) {
                    signedIn->Invoke(*user);
                } else {
                    signedOut->Invoke();
                }
                // Comes after the signed-in or signed-out event, so listeners of the general event
                // run when the specific one has been handled.
                changed->Invoke();
            });
        });
}

} // namespace Kelvaro::Backend
