#pragma once

#include "Platform/Backend/AuthSession.h"
#include "Platform/Backend/BackendWorker.h"
#include "Platform/Backend/DependencyStatus.h"
#include "Platform/Backend/HttpTransport.h"

#include "Engine/Tasks/Task.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Platform::Backend {

// The client's connection to one game server: its address, the worker thread, the signed-in
// session. The App configures the default one at start-up; the Auth, DocumentDatabase and
// Functions handles reach the server through it. Until configured, every call fails with a
// network error and the dependency check reports the backend missing.
class BackendApp : public std::enable_shared_from_this<BackendApp> {
public:
    // The session key of the game's embedded server, whose address changes at every start.
    static constexpr const char* EmbeddedServer = "embedded";

    // Each server keeps its own session in the data folder, named after sessionKey (the address
    // when none is given), so switching servers and back finds each account again.
    BackendApp(std::string baseUrl, std::filesystem::path dataFolder, std::string sessionKey = {});

    // Main thread, before the game's first backend call (tests may configure again; calls in
    // flight finish against the connection they started on).
    static void Configure(std::string baseUrl, std::filesystem::path dataFolder, std::string sessionKey = {});
    // Where the session for that key lives: "backend-session.json" for the embedded server (where
    // it always was), "backend-session-<address as a name>-<hash>.json" for any other.
    static std::filesystem::path SessionFile(const std::filesystem::path& dataFolder, const std::string& sessionKey);
    static std::shared_ptr<BackendApp> Default();

    // Checks that the configured server answers; never faults.
    Engine::Task<DependencyStatus> CheckAndFixDependenciesAsync();

    // Runs work(app) on the worker thread; the app stays alive until it is done.
    template <class Work>
    auto Run(Work work) -> Engine::Task<std::invoke_result_t<Work&, BackendApp&>>
    {
        return _worker.Run([self = shared_from_this(), work = std::move(work)]() mutable { return work(*self); });
    }

    // Runs the job on the worker after the delay; it holds nothing of the app, so it never keeps
    // a replaced connection alive.
    void RunLater(std::chrono::milliseconds delay, std::function<void()> job) { _worker.PostAfter(delay, std::move(job)); }

    AuthSession& Session() { return _session; }
    bool HasServer() const { return !_baseUrl.empty(); }

    // Worker thread only. A request with the signed-in account's id token (refreshed when due, and
    // once more when the server refuses it) and the app-attestation token when a provider is installed.
    HttpTransport::Response SendSigned(const std::string& method, const std::string& path, const std::optional<nlohmann::ordered_json>& body);
    HttpTransport& Transport() { return _transport; }

private:
    std::string _baseUrl;
    HttpTransport _transport;
    AuthSession _session;
    BackendWorker _worker;
};

} // namespace Platform::Backend
