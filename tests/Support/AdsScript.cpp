/*
 * Drives the simulated ad network frame by frame: settings go in first, then a manager is started,
 * and the steps after it run frames until the network's answers have been delivered.
 */
#include "Support/AdsScript.h"

#include "Engine/Loop/Runtime.h"
#include "Engine/Objects/GameObject.h"
#include "Platform/Ads/AdNetwork.h"
#include "Platform/Ads/AdScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace EngineTest {

using Platform::Ads::AdNetwork;

void AdsScript::Configure(const std::function<void(Platform::Ads::AdNetworkSettings&)>& tweak)
{
    Platform::Ads::AdNetworkSettings settings;
    settings.initSeconds = 0.0f;
    settings.loadSeconds = 0.0f;
    settings.adSeconds = AdSeconds;
    if (tweak) {
        tweak(settings);
    }
    AdNetwork::Configure(settings);
}

Engine::Ref<Kelvaro::Effects::AdManager> AdsScript::StartManager()
{
    Engine::Ref<Kelvaro::Effects::AdManager> ads =
        Engine::GameObject::Create("AdManager")->AddComponent<Kelvaro::Effects::AdManager>();
    Settle();
    return ads;
}

void AdsScript::Settle(int frames)
{
    for (int i = 0; i < frames; ++i) {
        Engine::Runtime::RunFrame();
        // A stuck thread is recorded as a failure after five seconds, and the loop goes on instead
        // of hanging the test.
        EXPECT_TRUE(AdNetwork::WaitUntilDelivered(std::chrono::seconds(5))) << "the network's thread is stuck";
    }
}

void AdsScript::WatchToTheEnd()
{
    ASSERT_TRUE(AdNetwork::ShownAd()) << "no ad on screen";
    // With the usual 0.25 s this is 15 frames for the ad and 4 more for its answer, 19 in all;
    // reading the live settings follows a tweaked length.
    Settle(static_cast<int>(std::ceil(AdNetwork::Settings().adSeconds * 60.0f)) + 4);
}

void AdsScript::CloseEarly()
{
    ASSERT_TRUE(AdNetwork::ShownAd()) << "no ad on screen";
    AdNetwork::ShownAd()->Close();
    Settle();
}

} // namespace EngineTest
