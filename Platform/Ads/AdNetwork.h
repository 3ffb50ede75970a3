#pragma once

#include "Engine/Objects/Ref.h"
#include "Platform/Ads/AdNetworkSettings.h"
#include "Platform/Ads/BannerLoadOptions.h"
#include "Platform/Ads/BannerOptions.h"
#include "Platform/Ads/BannerPosition.h"
#include "Platform/Ads/IInitializationListener.h"
#include "Platform/Ads/ILoadListener.h"
#include "Platform/Ads/IShowListener.h"

#include <chrono>
#include <string>

namespace Platform::Ads {

class AdScreen;
class BannerStrip;

// The simulated ad network: initialisation, interstitial and rewarded placements loaded and shown
// by id, and one banner. Every call is made on the main thread; every answer arrives later on the
// network's own thread (AdCallbackThread), after the delays of its settings. A shown ad is an
// AdScreen over the game, the banner a BannerStrip.
//
// Listeners and callbacks are kept until they have been answered. Their owner calls Detach before
// it goes away, after which none of them is called again.
class AdNetwork {
public:
    static bool IsSupported();
    static void Initialize(const std::string& gameId, bool testMode, IInitializationListener* listener);
    static bool IsInitialized();

    static void Load(const std::string& placementId, ILoadListener* listener);
    static void Show(const std::string& placementId, IShowListener* listener);

    static void SetBannerPosition(BannerPosition position);
    static void LoadBanner(const std::string& placementId, BannerLoadOptions options);
    static void ShowBanner(const std::string& placementId, BannerOptions options);
    // Hides the banner; with destroy, its ad is dropped too and must be loaded again.
    static void HideBanner(bool destroy = false);

    static const AdNetworkSettings& Settings();
    static void Configure(AdNetworkSettings settings);

    // The ad and the banner on screen, when there are.
    static Engine::Ref<AdScreen> ShownAd();
    static Engine::Ref<BannerStrip> ShownBanner();

    // The owner leaves: answers not delivered yet are dropped, the ad and the banner leave the screen
    // and the network starts over uninitialised. Waits while an answer is being delivered.
    static void Detach();
    // Blocks until every answer that is due has been delivered; false when the time-out passed first.
    static bool WaitUntilDelivered(std::chrono::milliseconds timeout);
};

} // namespace Platform::Ads
