/*
 * Switches on crash reports and analytics once the shared backend check succeeds, and guards every
 * call to them. Awake starts StartUpAsync for the one claimed instance; that sets the static ready
 * flag, which WhenReady tests before it runs a sender. The flag belongs to the class, not the
 * component, so the static senders need no instance.
 */
#include "Backend/AnalyticsBootstrap.h"

#include "Backend/BackendInit.h"
#include "Engine/Base/Log.h"
#include "Platform/Backend/Analytics.h"
#include "Platform/Backend/CrashReports.h"

#include <exception>
#include <functional>

namespace Kelvaro::Backend {

namespace {

// Ready-gated, and a failing service call is logged behind its prefix instead of reaching the caller.
void WhenReady(const std::string& failurePrefix, const std::function<void()>& call)
{
    // Nothing is queued: a call made before the flag is set is lost, even if the services become
    // ready a moment later.
    if (!AnalyticsBootstrap::Ready()) {
        return;
    }
    try {
        // Runs before WhenReady returns, which lets the senders below capture their arguments by
        // reference.
        call();
    } catch (const std::exception& error) {
        Engine::Log::Warning(failurePrefix + error.what());
    }
}

} // namespace

Engine::SingletonSlot<AnalyticsBootstrap> AnalyticsBootstrap::_instance;

Engine::Ref<AnalyticsBootstrap> AnalyticsBootstrap::Instance() { return _instance.Get(); }

void AnalyticsBootstrap::AutoBootstrap() { _instance.CreatePersistent(ObjectName); }

void AnalyticsBootstrap::Awake()
{
    // A second component fails the claim and so does not start the services again.
    if (_instance.ClaimPersistent(*this)) {
        StartUpAsync(this).Forget();
    }
}

Engine::Task<void> AnalyticsBootstrap::StartUpAsync(Engine::Ref<AnalyticsBootstrap>)
{
    std::string failure;
    try {
        const Platform::Backend::DependencyStatus status = co_await BackendInit::EnsureReadyAsync();
        if (status != Platform::Backend::DependencyStatus::Available) {
            Engine::Log::Warning("[AnalyticsBootstrap] Backend deps not available: " + Platform::Backend::DependencyStatusName(status));
            co_return;
        }
        Platform::Backend::CrashReports::SetCollectionEnabled(true);
        Platform::Backend::Analytics::SetCollectionEnabled(true);
        // Set only after both switches; if either throws, the gate stays closed for the run and
        // later events are dropped.
        _ready = true;
        Engine::Log::Info("[AnalyticsBootstrap] CrashReport + Analytics ready");
        co_return;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Warning("[AnalyticsBootstrap] init failed: " + failure);
}

void AnalyticsBootstrap::Track(const std::string& eventName, const std::vector<Parameter>& parameters)
{
    WhenReady("[Analytics] Track(" + eventName + ") failed: ", [&] {
        // An event without parameters goes through the overload that takes the name alone.
        if (parameters.empty()) {
            Platform::Backend::Analytics::LogEvent(eventName);
        } else {
            Platform::Backend::Analytics::LogEvent(eventName, parameters);
        }
    });
}

void AnalyticsBootstrap::SetUserProperty(const std::string& name, const std::string& value)
{
    WhenReady("[Analytics] SetUserProperty(" + name + ") failed: ", [&] { Platform::Backend::Analytics::SetUserProperty(name, value); });
}

void AnalyticsBootstrap::SetCrashReportKey(const std::string& key, const std::string& value)
{
    WhenReady("[CrashReport] SetCustomKey(" + key + ") failed: ", [&] { Platform::Backend::CrashReports::SetCustomKey(key, value); });
}

} // namespace Kelvaro::Backend
