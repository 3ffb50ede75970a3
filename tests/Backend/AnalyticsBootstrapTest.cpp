/*
 * Checks how analytics start up and what happens to calls made before, during and after a failure.
 * Start-up finishes over several frames, so tests start it, step frames until it is ready or has
 * logged its outcome, and then read back the recorded events, crash report keys and warnings.
 * Calls made while it is not ready must vanish without a warning, and a failing service must cost
 * one logged warning per call without stopping play. The state is shared by the whole process, so
 * it is reset for these tests.
 */
#include <gtest/gtest.h>

#include "Support/LiveBackendFixture.h"

#include "Backend/AnalyticsBootstrap.h"
#include "Engine/Objects/GameObject.h"
#include "Platform/Backend/Analytics.h"
#include "Platform/Backend/AnalyticsParameter.h"
#include "Platform/Backend/BackendApp.h"
#include "Platform/Backend/CrashReports.h"

using Kelvaro::Backend::AnalyticsBootstrap;
using Platform::Backend::Analytics;
using Platform::Backend::AnalyticsParameter;

namespace {

class AnalyticsBootstrapTest : public EngineTest::LiveBackendFixture {
protected:
    void ResetProcessState() override
    {
        AnalyticsBootstrap::ResetForTests();
        Analytics::Reset();
        Platform::Backend::CrashReports::Reset();
    }

    // Until start-up logs its one outcome.
    void StartAndWaitForTheEnd()
    {
        AnalyticsBootstrap::AutoBootstrap();
        // The prefix matches both the ready line and the line about a missing backend, so this
        // returns on success and failure alike.
        FramesUntil([&] { return LogContains("[AnalyticsBootstrap] "); });
    }

    static std::vector<std::string> EventNames()
    {
        std::vector<std::string> names;
        for (const Analytics::Event& event : Analytics::RecentEvents()) {
            names.push_back(event.Name);
        }
        return names;
    }
};

} // namespace

TEST_F(AnalyticsBootstrapTest, EventsBeforeReadinessAreDroppedSilentlyAndLaterOnesSentInOrder)
{
    AnalyticsBootstrap::AutoBootstrap();
    // No frame has run since the start, so this event comes too early and is dropped.
    AnalyticsBootstrap::Track("game_over", {{"score", std::int64_t{10}}});
    EXPECT_FALSE(AnalyticsBootstrap::Ready());
    FramesUntil([] { return AnalyticsBootstrap::Ready(); });
    EXPECT_TRUE(LogContains("[AnalyticsBootstrap] CrashReport + Analytics ready"));
    EXPECT_TRUE(Platform::Backend::CrashReports::IsCollectionEnabled());

    AnalyticsBootstrap::Track("redemption_failed", {{"product_id", std::string("tier-5usd")}, {"error", std::string()}});
    AnalyticsBootstrap::Track("level_complete");
    const std::vector<Analytics::Event> events = Analytics::RecentEvents();
    ASSERT_EQ(events.size(), 2u) << "the early game_over is gone for good";
    EXPECT_EQ(events[0].Name, "redemption_failed");
    // Comparing whole lists checks the order of the parameters as well as their names and values.
    EXPECT_EQ(events[0].Parameters, (std::vector<AnalyticsParameter>{{"product_id", std::string("tier-5usd")}, {"error", std::string()}}));
    EXPECT_TRUE(events[1].Parameters.empty());
    // The dropped event must not have left a warning.
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(AnalyticsBootstrapTest, WithTheBackendUnavailableOneWarningAndEverythingLaterIsIgnored)
{
    // The backend is made unavailable before start-up, which reads its state from there.
    Platform::Backend::BackendApp::Configure({}, {});
    StartAndWaitForTheEnd();
    EXPECT_TRUE(LogContains("[AnalyticsBootstrap] Backend deps not available: "));
    AnalyticsBootstrap::Track("game_over");
    AnalyticsBootstrap::SetUserProperty("tier", "gold");
    AnalyticsBootstrap::SetCrashReportKey("scene", "Play");
    EXPECT_TRUE(EventNames().empty());
    EXPECT_TRUE(Platform::Backend::CrashReports::CustomKeys().empty());
    // The single warning is the one from start-up; the three calls after it add none.
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Warning), 1u);
}

TEST_F(AnalyticsBootstrapTest, AFailingServiceCallLogsOneWarningNamingItAndPlayGoesOn)
{
    StartAndWaitForTheEnd();
    // The failure is set only after start-up has succeeded, so the calls below reach the service
    // and fail there.
    Analytics::SetFailure("quota exceeded");
    AnalyticsBootstrap::Track("game_over", {{"score", std::int64_t{3}}});
    AnalyticsBootstrap::SetUserProperty("tier", "gold");
    EXPECT_TRUE(LogContains("[Analytics] Track(game_over) failed: quota exceeded"));
    EXPECT_TRUE(LogContains("[Analytics] SetUserProperty(tier) failed: quota exceeded"));
    Analytics::SetFailure({});
    // This shows that the two failures did not switch the bootstrap off: a later call still gets
    // through.
    AnalyticsBootstrap::SetCrashReportKey("scene", "Play");
    EXPECT_EQ(Platform::Backend::CrashReports::CustomKeys().at("scene"), "Play");
}

TEST_F(AnalyticsBootstrapTest, ASecondCopyRemovesItselfWithoutStartingAgain)
{
    StartAndWaitForTheEnd();
    const Engine::Ref<AnalyticsBootstrap> first = AnalyticsBootstrap::Instance();
    Engine::Ref<Engine::GameObject> copy = Engine::GameObject::Create("Copy");
    copy->AddComponent<AnalyticsBootstrap>();
    // The frames give the copy time to start, notice the first instance and be destroyed.
    Frames(2);
    // A reference tests false once its object has been destroyed, even though the variable was
    // never cleared here.
    EXPECT_FALSE(copy);
    EXPECT_TRUE(AnalyticsBootstrap::Instance() == first);
    // A count of one means the copy did not run start-up a second time before it went.
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[AnalyticsBootstrap] CrashReport + Analytics ready"), 1u);
}
