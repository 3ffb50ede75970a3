#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"

#include <optional>
#include <string>

namespace Kelvaro::Backend {

// Starts the attribution SDK once per run, on "AttributionManager_Auto", and receives its
// conversion answers, which it only logs. The events themselves are AttributionEvents'.
class AttributionManager : public Engine::Component {
public:
    static constexpr const char* ObjectName = "AttributionManager_Auto";
    // The app has no id with the attribution service on this platform.
    static constexpr std::optional<const char*> IOS_APP_ID = std::nullopt;

    static Engine::Ref<AttributionManager> Instance();
    // Start-up hook, before the first scene loads.
    static void AutoBootstrap();
    // The attribution developer key, from the service settings.
    static const std::string& DevKey();

    bool IsInitialized() const { return _isInitialized; }

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

protected:
    void Awake() override;
    void Start() override;

private:
    static Engine::SingletonSlot<AttributionManager> _instance;

    bool _isInitialized = false;
};

} // namespace Kelvaro::Backend
