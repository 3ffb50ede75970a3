#pragma once

#include "Platform/Backend/SavedSession.h"
#include "Platform/Backend/User.h"

#include "Engine/Events/ThreadSafeEvent.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Backend {

class HttpTransport;

// The signed-in account and its tokens. The refresh token and the user are kept in the data
// folder (SavedSession), so the account survives a restart; the id token lives in memory only and
// is refreshed shortly before it expires. A saved session the server refuses gives way to the last
// good copy before the player is signed out. No token is ever logged. Reads from any thread;
// changes on the backend worker, which is also where state listeners are called.
class AuthSession {
public:
    // Told the signed-in user after the change (none: signed out).
    using Listener = std::function<void(const std::optional<User>&)>;

    // Empty file: nothing is kept on disk (tests, or no data folder).
    explicit AuthSession(std::filesystem::path file);

    std::optional<User> CurrentUser() const;

    // Takes the session of a sign-in reply ({"uid", "idToken", "refreshToken", "expiresIn"}, and
    // when given "email", "displayName", "isAnonymous"); raises the state change when the user
    // changed. Every sign-in route ends here.
    User Adopt(const nlohmann::ordered_json& reply);
    // An id token for a call, refreshed first when it is about to expire; empty when signed out.
    std::string IdToken(HttpTransport& transport);
    // A new id token after the server refused the old one; empty (and signed out) when the
    // session itself was refused.
    std::string RefreshNow(HttpTransport& transport);
    // Asks the server to accept the saved session before anything relies on it, trying the last
    // good copy when it refuses the current one. A network failure leaves the saved session as it
    // is (it raises). Signed out when none is accepted.
    void Restore(HttpTransport& transport);
    // Forgets the session here and on disk, and raises the state change when someone was signed in.
    void Clear();

    // A saved account was there at start-up and none of its copies could be used: signing in now
    // makes a new account.
    bool PreviousAccountLost() const;
    // Why the session cannot be kept on disk; empty when it can.
    std::string StorageProblem() const;

    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    struct Tokens {
        std::string idToken;
        std::string refreshToken;
        std::chrono::steady_clock::time_point expiresAt;
    };

    // Takes the saved session to try next; false when none is left.
    bool TakeCandidate();
    void SignOutHere(bool removeSaved);
    void RaiseStateChanged(const std::optional<User>& user);

    mutable std::mutex _mutex;
    SavedSession _saved;
    // The saved sessions not yet tried; the one in use came from `_trying` until the server accepts it.
    std::vector<SavedSession::Entry> _untried;
    std::optional<SavedSession::Entry> _trying;
    bool _previousAccountLost = false;
    std::optional<User> _user;
    Tokens _tokens;
    Engine::ThreadSafeEvent<const std::optional<User>&> _stateChanged;
};

} // namespace Platform::Backend
