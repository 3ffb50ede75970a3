#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"
#include "Engine/Tasks/Task.h"
#include "Platform/Backend/AnalyticsParameter.h"

#include <string>
#include <vector>

namespace Kelvaro::Backend {

// Analytics and crash-report start-up on "AnalyticsBootstrap_Auto", and the one gate every
// analytics event goes through. Once the shared backend dependency check reports the backend
// available, both services' collection is switched on and the class is ready for the run; events
// sent before that are dropped.
class AnalyticsBootstrap : public Engine::Component {
public:
    using Parameter = Platform::Backend::AnalyticsParameter;

    static constexpr const char* ObjectName = "AnalyticsBootstrap_Auto";

    static Engine::Ref<AnalyticsBootstrap> Instance();
    static bool Ready() { return _ready; }
    // Start-up hook, before the first scene loads.
    static void AutoBootstrap();

    // Main thread; never raises to the caller, and is not waited for.
    static void Track(const std::string& eventName, const std::vector<Parameter>& parameters = {});
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetCrashReportKey(const std::string& key, const std::string& value);

    // For tests: not ready, as at the start of the process.
    static void ResetForTests() { _ready = false; }

protected:
    void Awake() override;

private:
    static Engine::Task<void> StartUpAsync(Engine::Ref<AnalyticsBootstrap> self);

    static Engine::SingletonSlot<AnalyticsBootstrap> _instance;
    static inline bool _ready = false;
};

} // namespace Kelvaro::Backend
