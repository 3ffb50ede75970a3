/*
 * Keeps one account signed in across restarts and token expiry. The constructor puts the first
 * saved copy in use unconfirmed; RefreshNow then offers its refresh token to the server, and each
 * accepted reply goes through Adopt, which replaces user, tokens and saved copy together. A
 * refused copy gives way to the next, and a refused live session ends in SignOutHere. `_mutex`
 * guards all of this state, but is released before network calls and before listeners are told.
 */
#include "Platform/Backend/AuthSession.h"

#include "Platform/Backend/BackendError.h"
#include "Platform/Backend/HttpTransport.h"
#include "Platform/Backend/UserJson.h"

#include "Engine/Base/Log.h"

namespace Platform::Backend {

namespace {

// Refreshed this long before the server would refuse it, so a call never races the expiry.
constexpr std::chrono::seconds RefreshMargin{60};

} // namespace

AuthSession::AuthSession(std::filesystem::path file) : _saved(std::move(file))
{
    _untried = _saved.Candidates();
    // A first start has no candidate and no earlier account, so it doesn't count as a loss.
    _previousAccountLost = !TakeCandidate() && _saved.HadAccount();
}

std::optional<User> AuthSession::CurrentUser() const
{
    std::lock_guard lock(_mutex);
    return _user;
}

User AuthSession::Adopt(const nlohmann::ordered_json& reply)
{
    const std::string idToken = UserJson::Text(reply, "idToken");
    const std::string refreshToken = UserJson::Text(reply, "refreshToken");
    const auto expiresIn = reply.find("expiresIn");
    const User user = UserJson::Read(reply);
    // Checked before anything is stored, so an incomplete reply throws and leaves the current
    // session as it was.
    if (user.UserId.empty() || idToken.empty() || refreshToken.empty() || expiresIn == reply.end() || !expiresIn->is_number_integer()) {
        throw BackendError("AuthError", "the server's sign-in reply is incomplete");
    }
    bool changed = false;
    {
        std::lock_guard lock(_mutex);
        // Compared before the overwrite: a refresh that only brings new tokens for the same user
        // tells no listener.
        changed = !_user || *_user != user;
        _user = user;
        // With expiresIn 3600, IdToken hands this token out for just under 3540 seconds, then
        // refreshes because of RefreshMargin.
        _tokens = {idToken, refreshToken, std::chrono::steady_clock::now() + std::chrono::seconds(expiresIn->get<std::int64_t>())};
        _untried.clear();
        // From here the session counts as accepted, so a later 401 signs out instead of falling
        // back to an older copy.
        _trying.reset();
        _saved.Save({user, refreshToken, {}});
    }
    // Raised after the lock is gone, because a listener that calls CurrentUser would otherwise
    // lock the same non-recursive mutex again.
    if (changed) {
        RaiseStateChanged(user);
    }
    return user;
}

std::string AuthSession::IdToken(HttpTransport& transport)
{
    {
        std::lock_guard lock(_mutex);
        if (!_user) {
            return {};
        }
        if (!_tokens.idToken.empty() && std::chrono::steady_clock::now() + RefreshMargin < _tokens.expiresAt) {
            return _tokens.idToken;
        }
    }
    return RefreshNow(transport);
}

std::string AuthSession::RefreshNow(HttpTransport& transport)
{
    // Each further pass follows a refusal that used up one candidate, so the loop ends when the
    // candidates do.
    for (;;) {
        std::string refreshToken;
        {
            std::lock_guard lock(_mutex);
            refreshToken = _tokens.refreshToken;
        }
        if (refreshToken.empty()) {
            return {};
        }
        const HttpTransport::Response response = transport.Send("POST", "/v1/auth/refresh", nlohmann::ordered_json{{"refreshToken", refreshToken}});
        if (response.status == 200) {
            Adopt(response.body);
            // Adopt takes the mutex itself, so it can only be locked here once Adopt has returned.
            std::lock_guard lock(_mutex);
            return _tokens.idToken;
        }
        // Only a 401 is a verdict on the session. Other statuses throw with tokens and candidate
        // untouched, so a later call can try again.
        if (response.status != 401) {
            std::rethrow_exception(HttpTransport::ErrorOf(response, "AuthError"));
        }
        std::unique_lock lock(_mutex);
        if (!_trying) {
            lock.unlock();
            Engine::Log::Warning("[Backend] the server ended this device's session; signed out");
            SignOutHere(true);
            return {};
        }
        // Must come before TakeCandidate, which resets `_trying`.
        _saved.Retire(*_trying);
        if (!TakeCandidate()) {
            _previousAccountLost = true;
            lock.unlock();
            Engine::Log::Warning("[Backend] the server refused every saved session; signed out");
            SignOutHere(false);
            return {};
        }
        Engine::Log::Warning("[Backend] the server refused the saved session; trying the last good one");
    }
}

void AuthSession::Restore(HttpTransport& transport)
{
    {
        std::lock_guard lock(_mutex);
        // Nothing is on trial when there is no session or the server has already accepted it.
        if (!_trying) {
            return;
        }
    }
    RefreshNow(transport);
}

void AuthSession::Clear() { SignOutHere(true); }

bool AuthSession::PreviousAccountLost() const
{
    std::lock_guard lock(_mutex);
    return _previousAccountLost;
}

std::string AuthSession::StorageProblem() const
{
    std::lock_guard lock(_mutex);
    return _saved.Problem();
}

// The caller holds `_mutex`, except in the constructor.
bool AuthSession::TakeCandidate()
{
    _trying.reset();
    if (_untried.empty()) {
        return false;
    }
    _trying = std::move(_untried.front());
    _untried.erase(_untried.begin());
    _user = _trying->user;
    // The empty id token sends the first IdToken call to RefreshNow, while CurrentUser already
    // reports the saved user.
    _tokens = {{}, _trying->refreshToken, {}};
    return true;
}

void AuthSession::SignOutHere(bool removeSaved)
{
    bool wasSignedIn = false;
    {
        std::lock_guard lock(_mutex);
        wasSignedIn = _user.has_value();
        _user.reset();
        _tokens = {};
        _untried.clear();
        _trying.reset();
        if (removeSaved) {
            _saved.Remove();
        }
    }
    if (wasSignedIn) {
        RaiseStateChanged(std::nullopt);
    }
}

int AuthSession::AddListener(Listener listener)
{
    return _stateChanged.Add([listener = std::move(listener)](const std::optional<User>& user) {
        Engine::Log::Guarded([&] { listener(user); }, "[Backend] an auth state listener failed");
    });
}

void AuthSession::RemoveListener(int id) { _stateChanged.Remove(id); }

void AuthSession::RaiseStateChanged(const std::optional<User>& user) { _stateChanged.Invoke(user); }

} // namespace Platform::Backend
