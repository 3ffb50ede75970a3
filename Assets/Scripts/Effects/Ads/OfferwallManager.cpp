/*
 * Registers the scene's offerwall component as the shared instance and answers a request to show
 * it with a log line. The key and the placement name are not read here.
 */
#include "Effects/Ads/OfferwallManager.h"

#include "Engine/Base/Log.h"

namespace Kelvaro::Effects {

Engine::SingletonSlot<OfferwallManager> OfferwallManager::_instance;

Engine::Ref<OfferwallManager> OfferwallManager::Instance()
{
    return _instance.Get();
}

void OfferwallManager::Awake()
{
    // A component that fails to claim the slot leaves before the notice is logged.
    if (!_instance.ClaimPersistent(*this)) {
        return;
    }
    Engine::Log::Info("[Offerwall] SDK not installed (OFFERWALL_INSTALLED define missing). Skip offerwall init. "
                      "Import the offerwall SDK's engine package and add the define to activate it.");
}

void OfferwallManager::ShowOfferwall()
{
    Engine::Log::Info("[Offerwall] ShowOfferwall: SDK not installed (no-op).");
}

} // namespace Kelvaro::Effects
