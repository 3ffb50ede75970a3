#pragma once

#include "Effects/Ads/AdsConfiguration.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"

#include <string>

namespace Kelvaro::Effects {

// The offerwall's configuration, for a scene that carries it. This build has no offerwall plugin
// (OFFERWALL_INSTALLED is not defined): it never connects, and showing it only logs.
class OfferwallManager : public Engine::Component {
public:
    // --- Set in the scene ---
    // Public offerwall client key (safe to ship, not the secret key); see the app's SDK keys page in the
    // offerwall dashboard.
    std::string sdkKey = AdsConfiguration::OfferwallSdkKey;
    // The placement that opens the full offer list (offerwall dashboard → placements).
    std::string offerwallPlacementName = "main_offerwall";

    static Engine::Ref<OfferwallManager> Instance();

    bool IsConnected() const { return _isConnected; }
    void ShowOfferwall();

protected:
    void Awake() override;

private:
    static Engine::SingletonSlot<OfferwallManager> _instance;

    bool _isConnected = false;
};

} // namespace Kelvaro::Effects
