#pragma once

#include "Effects/Ads/AdManager.h"
#include "Engine/Objects/Ref.h"
#include "Platform/Ads/AdNetworkSettings.h"

#include <functional>

namespace EngineTest {

// Scripts the simulated ad network for tests: answers in the frame they are asked for, a shown ad that
// lasts a few frames, and frames run until the network's thread has delivered what is due.
class AdsScript {
public:
    static constexpr float AdSeconds = 0.25f;

    // Instant settings, turned by the tweak.
    static void Configure(const std::function<void(Platform::Ads::AdNetworkSettings&)>& tweak = {});
    // A manager on a fresh object, run until its start-up and preloads have been answered.
    static Engine::Ref<Kelvaro::Effects::AdManager> StartManager();
    // Runs frames; after each, waits (bounded) for the network's thread to deliver what it was handed.
    static void Settle(int frames = 4);
    // Runs frames until the ad on screen has ended by itself, and its answer has been handled.
    static void WatchToTheEnd();
    // Closes the ad on screen early, and lets its answer be handled.
    static void CloseEarly();
};

} // namespace EngineTest
