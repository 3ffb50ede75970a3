/*
 * Binds one server address to its transport, session file and worker, and holds the process-wide
 * default connection. Replacing the default only swaps a shared pointer, so work already holding
 * the old connection keeps it alive. Signed requests draw their id token from the session and go
 * back to it once after a 401.
 */
#include "Platform/Backend/BackendApp.h"

#include "Platform/Backend/AppAttestation.h"

#include "Engine/Text/StableHash.h"

#include <cstdio>

#include <mutex>

namespace Platform::Backend {

namespace {

std::mutex DefaultMutex;
std::shared_ptr<BackendApp> DefaultApp;

// Enough of the address to tell a folder listing apart; the hash keeps any two addresses apart.
constexpr std::size_t MaxNamePart = 48;

// Cuts the key to 48 characters first, then replaces whatever could trouble a file name:
// "host:80/x" becomes "host_80_x". Different keys can end up alike here, which is why SessionFile
// appends a hash.
std::string FileNamePart(const std::string& key)
{
    std::string name;
    for (const char c : key.substr(0, MaxNamePart)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        name += plain ? c : '_';
    }
    return name;
}

} // namespace

std::filesystem::path BackendApp::SessionFile(const std::filesystem::path& dataFolder, const std::string& sessionKey)
{
    // AuthSession takes the empty path to mean that nothing is kept on disk.
    if (dataFolder.empty()) {
        return {};
    }
    if (sessionKey == EmbeddedServer) {
        return dataFolder / "backend-session.json";
    }
    // Eight hex digits, zero-padded, and the terminating null.
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(Engine::StableHash::Unsigned(sessionKey)));
    return dataFolder / ("backend-session-" + FileNamePart(sessionKey) + "-" + hash + ".json");
}

// The initialisers read `_baseUrl`, not the moved-from parameter, so it must stay declared before
// `_transport` and `_session`.
BackendApp::BackendApp(std::string baseUrl, std::filesystem::path dataFolder, std::string sessionKey)
    : _baseUrl(std::move(baseUrl)), _transport(_baseUrl), _session(SessionFile(dataFolder, sessionKey.empty() ? _baseUrl : sessionKey))
{
}

void BackendApp::Configure(std::string baseUrl, std::filesystem::path dataFolder, std::string sessionKey)
{
    // Built before locking, so Default() isn't held up while the saved session is read.
    auto app = std::make_shared<BackendApp>(std::move(baseUrl), std::move(dataFolder), std::move(sessionKey));
    std::lock_guard lock(DefaultMutex);
    DefaultApp = std::move(app);
}

std::shared_ptr<BackendApp> BackendApp::Default()
{
    std::lock_guard lock(DefaultMutex);
    if (DefaultApp == nullptr) {
        // The empty address makes HasServer() false until Configure replaces this placeholder.
        DefaultApp = std::make_shared<BackendApp>(std::string(), std::filesystem::path());
    }
    return DefaultApp;
}

Engine::Task<DependencyStatus> BackendApp::CheckAndFixDependenciesAsync()
{
    if (!HasServer()) {
        return Engine::Task<DependencyStatus>::FromResult(DependencyStatus::UnavailableMissing);
    }
    return Run([](BackendApp& app) {
        try {
            const HttpTransport::Response health = app.Transport().Send("GET", "/v1/health", std::nullopt);
            // value() throws on a non-object, hence the check before it. An "ok" that isn't a
            // boolean also throws and ends as UnavailableOther.
            const bool ok = health.status == 200 && health.body.is_object() && health.body.value("ok", false);
            return ok ? DependencyStatus::Available : DependencyStatus::UnavailableInvalid;
        } catch (const std::exception&) {
            return DependencyStatus::UnavailableOther;
        }
    });
}

HttpTransport::Response BackendApp::SendSigned(const std::string& method, const std::string& path, const std::optional<nlohmann::ordered_json>& body)
{
    const std::string attestation = AppAttestation::CurrentToken();
    std::string idToken = _session.IdToken(_transport);
    HttpTransport::Response response = _transport.Send(method, path, body, idToken, attestation);
    // Without an id token there was no session to refresh, so the 401 stands. It also stands when
    // the refresh comes back empty; otherwise the request is sent a second and last time.
    if (response.status == 401 && !idToken.empty()) {
        idToken = _session.RefreshNow(_transport);
        if (!idToken.empty()) {
            response = _transport.Send(method, path, body, idToken, attestation);
        }
    }
    return response;
}

} // namespace Platform::Backend
