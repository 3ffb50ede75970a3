/*
 * Exercises the offerwall component when its SDK isn't built in: starting and showing it produce
 * log lines and no connection, and a second instance gives way to the first.
 */
#include "Support/EngineTestFixture.h"

#include "Effects/Ads/OfferwallManager.h"
#include "Engine/Objects/GameObject.h"

#include <gtest/gtest.h>

namespace EffectsTest {
namespace {

using Kelvaro::Effects::OfferwallManager;

class OfferwallManagerTest : public EngineTest::EngineTestFixture {};

TEST_F(OfferwallManagerTest, ThePlaceholderOnlyLogsAndNeverConnects)
{
    Engine::Ref<OfferwallManager> offerwall = Engine::GameObject::Create("Offerwall")->AddComponent<OfferwallManager>();
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info,
                                  "[Offerwall] SDK not installed (OFFERWALL_INSTALLED define missing). Skip offerwall init."),
              1u);
    EXPECT_EQ(offerwall->offerwallPlacementName, "main_offerwall");
    EXPECT_EQ(offerwall->sdkKey.size(), 60u);

    // Two calls must give two entries, so the message isn't limited to the first attempt.
    offerwall->ShowOfferwall();
    offerwall->ShowOfferwall();
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[Offerwall] ShowOfferwall: SDK not installed (no-op)."), 2u);
    EXPECT_FALSE(offerwall->IsConnected());
}

TEST_F(OfferwallManagerTest, ALaterCopyRemovesItselfSilently)
{
    Engine::Ref<OfferwallManager> first = Engine::GameObject::Create("First")->AddComponent<OfferwallManager>();
    Engine::Ref<OfferwallManager> second = Engine::GameObject::Create("Second")->AddComponent<OfferwallManager>();
    // The copy goes away with the next frame. The count of 1 below shows that it backs out before
    // the start-up message, leaving the first instance registered.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(OfferwallManager::Instance(), first);
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[Offerwall] SDK not installed"), 1u);
}

} // namespace
} // namespace EffectsTest
