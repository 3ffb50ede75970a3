#include "Platform/Backend/BackendApp.h"

#include "Platform/Backend/AppAttestation.h"

#include <mutex>

namespace Platform::Backend {

namespace {

std::mutex DefaultMutex;
std::shared_ptr<BackendApp> DefaultApp;

std::filesystem::path SessionFile(const std::filesystem::path& dataFolder)
{
    return dataFolder.empty() ? std::filesystem::path() : dataFolder / "backend-session.json";
}

} // namespace

BackendApp::BackendApp(std::string baseUrl, std::filesystem::path dataFolder)
    : _baseUrl(std::move(baseUrl)), _transport(_baseUrl), _session(SessionFile(dataFolder))
{
}

void BackendApp::Configure(std::string baseUrl, std::filesystem::path dataFolder)
{
    auto app = std::make_shared<BackendApp>(std::move(baseUrl), std::move(dataFolder));
    std::lock_guard lock(DefaultMutex);
    DefaultApp = std::move(app);
}

std::shared_ptr<BackendApp> BackendApp::Default()
{
    std::lock_guard lock(DefaultMutex);
    if (DefaultApp == nullptr) {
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
    if (response.status == 401 && !idToken.empty()) {
        idToken = _session.RefreshNow(_transport);
        if (!idToken.empty()) {
            response = _transport.Send(method, path, body, idToken, attestation);
        }
    }
    return response;
}

} // namespace Platform::Backend
