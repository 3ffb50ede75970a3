#include "Platform/Backend/AuthSession.h"

#include "Platform/Backend/BackendError.h"
#include "Platform/Backend/HttpTransport.h"

#include "Engine/Base/Log.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonDocument.h"

#include <system_error>
#include <vector>

namespace Platform::Backend {

namespace {

// Refreshed this long before the server would refuse it, so a call never races the expiry.
constexpr std::chrono::seconds RefreshMargin{60};

std::string Text(const nlohmann::ordered_json& json, const char* key)
{
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

AuthSession::AuthSession(std::filesystem::path file) : _file(std::move(file)) { Load(); }

std::optional<User> AuthSession::CurrentUser() const
{
    std::lock_guard lock(_mutex);
    return _user;
}

User AuthSession::Adopt(const nlohmann::ordered_json& reply)
{
    const std::string uid = Text(reply, "uid");
    const std::string idToken = Text(reply, "idToken");
    const std::string refreshToken = Text(reply, "refreshToken");
    const auto expiresIn = reply.find("expiresIn");
    if (uid.empty() || idToken.empty() || refreshToken.empty() || expiresIn == reply.end() || !expiresIn->is_number_integer()) {
        throw BackendError("AuthError", "the server's sign-in reply is incomplete");
    }
    const auto anonymous = reply.find("isAnonymous");
    User user{uid, Text(reply, "email"), Text(reply, "displayName"), anonymous == reply.end() || !anonymous->is_boolean() || anonymous->get<bool>()};
    bool changed = false;
    {
        std::lock_guard lock(_mutex);
        changed = !_user || *_user != user;
        _user = user;
        _tokens = {idToken, refreshToken, std::chrono::steady_clock::now() + std::chrono::seconds(expiresIn->get<std::int64_t>())};
        Save();
    }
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
    std::string refreshToken;
    {
        std::lock_guard lock(_mutex);
        refreshToken = _tokens.refreshToken;
    }
    if (refreshToken.empty()) {
        return {};
    }
    const HttpTransport::Response response = transport.Send("POST", "/v1/auth/refresh", nlohmann::ordered_json{{"refreshToken", refreshToken}});
    if (response.status == 401) {
        Engine::Log::Warning("[Backend] the server ended this device's session; signed out");
        Clear();
        return {};
    }
    if (response.status != 200) {
        std::rethrow_exception(HttpTransport::ErrorOf(response, "AuthError"));
    }
    Adopt(response.body);
    std::lock_guard lock(_mutex);
    return _tokens.idToken;
}

void AuthSession::Clear()
{
    bool wasSignedIn = false;
    {
        std::lock_guard lock(_mutex);
        wasSignedIn = _user.has_value();
        _user.reset();
        _tokens = {};
        if (!_file.empty()) {
            std::error_code ignored;
            std::filesystem::remove(_file, ignored);
        }
    }
    if (wasSignedIn) {
        RaiseStateChanged(std::nullopt);
    }
}

int AuthSession::AddListener(Listener listener)
{
    std::lock_guard lock(_mutex);
    const int id = _nextListener++;
    _listeners.emplace(id, std::move(listener));
    return id;
}

void AuthSession::RemoveListener(int id)
{
    std::lock_guard lock(_mutex);
    _listeners.erase(id);
}

void AuthSession::Load()
{
    if (_file.empty()) {
        return;
    }
    const Engine::AtomicFile::ReadResult read = Engine::AtomicFile::Read(_file);
    if (read.outcome != Engine::AtomicFile::ReadOutcome::Read) {
        if (read.outcome != Engine::AtomicFile::ReadOutcome::Missing) {
            Engine::Log::Warning("[Backend] cannot read the saved session: " + read.error);
        }
        return;
    }
    std::string error;
    const nlohmann::ordered_json saved = Engine::JsonDocument::Parse(read.contents, error).value_or(nlohmann::json());
    if (!saved.is_object() || Text(saved, "uid").empty() || Text(saved, "refreshToken").empty()) {
        Engine::Log::Warning("[Backend] the saved session is unreadable; starting signed out");
        return;
    }
    const auto anonymous = saved.find("isAnonymous");
    _user = User{Text(saved, "uid"), Text(saved, "email"), Text(saved, "displayName"), anonymous == saved.end() || !anonymous->is_boolean() || anonymous->get<bool>()};
    _tokens.refreshToken = Text(saved, "refreshToken");
}

void AuthSession::Save() const
{
    if (_file.empty() || !_user) {
        return;
    }
    const nlohmann::ordered_json saved{{"uid", _user->UserId},
        {"email", _user->Email},
        {"displayName", _user->DisplayName},
        {"isAnonymous", _user->IsAnonymous},
        {"refreshToken", _tokens.refreshToken}};
    std::string error;
    if (!Engine::AtomicFile::Write(_file, saved.dump(), error)) {
        Engine::Log::Warning("[Backend] cannot save the session: " + error);
    }
}

void AuthSession::RaiseStateChanged(const std::optional<User>& user)
{
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, listener] : _listeners) {
            listeners.push_back(listener);
        }
    }
    for (const Listener& listener : listeners) {
        Engine::Log::Guarded([&] { listener(user); }, "[Backend] an auth state listener failed");
    }
}

} // namespace Platform::Backend
