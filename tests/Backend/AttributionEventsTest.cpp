/*
 * Calls the attribution senders and the manager component, then reads back what reached the SDK
 * from its list of sent events, its JSON event log and the engine log. The SDK's state is static,
 * so the fixture resets and reconfigures it before a test, and a test that needs failures or an
 * empty list configures it again. That must come before the sends under test, because a reset
 * drops the events sent so far.
 */
#include <gtest/gtest.h>

#include "Support/EngineTestFixture.h"
#include "Support/TempDirectory.h"

#include "Backend/AttributionEvents.h"
#include "Backend/AttributionManager.h"
#include "Engine/Text/TextFormat.h"
#include "Platform/Attribution/AttributionSdk.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

using Kelvaro::Backend::AttributionEvents;
using Kelvaro::Backend::AttributionManager;
using Platform::Attribution::AttributionSdk;
using Platform::Attribution::AttributionSettings;

namespace {

using Values = AttributionSdk::Values;

class AttributionEventsTest : public EngineTest::EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        Configure({});
    }
    void TearDown() override
    {
        AttributionSdk::Reset();
        // The culture is process-wide, so a test that changed it would otherwise alter number
        // formats in later ones.
        Engine::TextFormat::SetCurrentCulture(Engine::NumberCulture::Invariant());
        EngineTestFixture::TearDown();
    }

    void Configure(AttributionSettings settings)
    {
        // Empties the sent list first, so a second call within one test starts from zero; the case
        // table depends on this.
        AttributionSdk::Reset();
        // Replaces any log path the caller gave, which keeps the file inside this test's temporary
        // folder.
        settings.eventLogFile = EventLog();
        AttributionSdk::Configure(std::move(settings));
    }

    std::filesystem::path EventLog() const { return _folder.Path() / "attribution-events.jsonl"; }

    static std::vector<AttributionSdk::SentEvent> Sent() { return AttributionSdk::SentEvents(); }

private:
    EngineTest::TempDirectory _folder;
};

// The names are the SDK's own event names, such as af_purchase, not those of the sender methods.
AttributionSettings Failing(std::set<std::string> events)
{
    AttributionSettings settings;
    settings.failingEvents = std::move(events);
    return settings;
}

} // namespace

// Whole event lists are compared, so an extra purchase fails a case just as a missing one does.
// Matching is by exact case: rewarded_video adds a purchase of 0.03 USD, while Rewarded_Video gets
// the view alone; tier-5usd adds 5.00 USD, while TIER-5USD adds nothing. An absent format or card
// is sent as unknown.
TEST_F(AttributionEventsTest, EachSenderSendsItsEventWithItsValuesAndFollowUpPurchase)
{
    struct Case {
        const char* what;
        std::function<void()> send;
        std::vector<AttributionSdk::SentEvent> expected;
    };
    const std::vector<Case> cases = {
        {"level 12", [] { AttributionEvents::LevelComplete(12); }, {{"af_level_achieved", Values{{"af_level", "12"}}}}},
        {"banner", [] { AttributionEvents::AdView("banner"); }, {{"af_ad_view", Values{{"af_ad_type", "banner"}}}}},
        {"case differs", [] { AttributionEvents::AdView("Rewarded_Video"); }, {{"af_ad_view", Values{{"af_ad_type", "Rewarded_Video"}}}}},
        {"no format", [] { AttributionEvents::AdView(std::nullopt); }, {{"af_ad_view", Values{{"af_ad_type", "unknown"}}}}},
        {"rewarded video", [] { AttributionEvents::AdView("rewarded_video"); },
            {{"af_ad_view", Values{{"af_ad_type", "rewarded_video"}}},
                {"af_purchase", Values{{"af_revenue", "0.03"}, {"af_currency", "USD"}, {"af_content_id", "rewarded_view"}}}}},
        {"registration", [] { AttributionEvents::Registration("anonymous"); },
            {{"af_complete_registration", Values{{"af_registration_method", "anonymous"}}}}},
        {"tutorial", [] { AttributionEvents::TutorialComplete(); }, {{"af_tutorial_completion", Values{}}}},
        {"five-dollar card", [] { AttributionEvents::RedeemReward(200000, "tier-5usd"); },
            {{"af_redeem_reward", Values{{"af_revenue", "200000"}, {"af_content_id", "tier-5usd"}}},
                {"af_purchase", Values{{"af_revenue", "5.00"}, {"af_currency", "USD"}, {"af_content_id", "tier-5usd"}}}}},
        {"unknown card", [] { AttributionEvents::RedeemReward(500, "TIER-5USD"); },
            {{"af_redeem_reward", Values{{"af_revenue", "500"}, {"af_content_id", "TIER-5USD"}}}}},
        {"no card", [] { AttributionEvents::RedeemReward(500, std::nullopt); },
            {{"af_redeem_reward", Values{{"af_revenue", "500"}, {"af_content_id", "unknown"}}}}},
    };
    for (const Case& c : cases) {
        Configure({});
        c.send();
        EXPECT_EQ(Sent(), c.expected) << c.what;
    }
    // The engine log keeps its lines across the cases, so they can be checked after the loop. It
    // shows 5 USD where the SDK value is 5.00.
    EXPECT_TRUE(LogContains("[Attribution] ad_view · format=rewarded_video"));
    EXPECT_TRUE(LogContains("[Attribution] purchase · tier-5usd · 5 USD"));
    EXPECT_TRUE(LogContains("[Attribution] redeem_reward · tokens=500 · sku="));
}

TEST_F(AttributionEventsTest, AmountsStayInTheInvariantCultureWhateverThePlayersNumberFormat)
{
    Engine::TextFormat::SetCurrentCulture({".", ","});
    AttributionEvents::AdView("rewarded_video");
    AttributionEvents::Purchase("tier-25usd", 1234.5, "USD");
    const std::vector<AttributionSdk::SentEvent> sent = Sent();
    // The view, the purchase it brings along and the explicit purchase make three; the indexing
    // below needs them.
    ASSERT_EQ(sent.size(), 3u);
    // Revenue is the first value of a purchase, so front() picks it. For the SDK, 1234.5 becomes
    // 1234.50, with a point and no grouping.
    EXPECT_EQ(sent[1].Values.front().second, "0.03");
    EXPECT_EQ(sent[2].Values.front().second, "1234.50");
    EXPECT_TRUE(LogContains("[Attribution] purchase · tier-25usd · 1234.5 USD"));
}

// A failed view ends its whole sender, so its log line and its purchase are both skipped. A failed
// purchase is handled within the purchase itself, so the redeem event and its log line remain.
TEST_F(AttributionEventsTest, AFailingSendSkipsTheRestOfItsSenderButNotThePrecedingEvent)
{
    Configure(Failing({"af_ad_view"}));
    AttributionEvents::AdView("rewarded_video");
    EXPECT_TRUE(LogContains("[Attribution] AdView failed: the attribution SDK failed to send af_ad_view"));
    EXPECT_FALSE(LogContains("[Attribution] ad_view · "));
    EXPECT_TRUE(Sent().empty()) << "no purchase after the failed view";

    Configure(Failing({"af_purchase"}));
    AttributionEvents::RedeemReward(200000, "tier-5usd");
    EXPECT_TRUE(LogContains("[Attribution] Purchase failed: "));
    EXPECT_TRUE(LogContains("[Attribution] redeem_reward · tokens=200000 · sku=tier-5usd"));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent().front().Name, "af_redeem_reward");
}

TEST_F(AttributionEventsTest, SentEventsAreAppendedToTheEventLogInOrderFromAnyThread)
{
    std::thread banner([] { AttributionEvents::AdView("banner"); });
    // Joining before the next send fixes the order in the file: the banner view, then level 3.
    banner.join();
    AttributionEvents::LevelComplete(3);
    std::ifstream log(EventLog());
    // The ordered JSON type keeps keys as they stand in the file, so the dump below can be
    // compared as exact text.
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(log, line);) {
        lines.push_back(nlohmann::ordered_json::parse(line));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "af_ad_view");
    EXPECT_EQ(lines[0]["values"]["af_ad_type"], "banner");
    EXPECT_EQ(lines[1]["event"], "af_level_achieved");
    EXPECT_EQ(lines[1]["values"].dump(), R"({"af_level":"3"})");
    EXPECT_TRUE(lines[1]["time"].is_number_integer());
}

TEST_F(AttributionEventsTest, TheManagerStartsTheSdkOnceAndLogsTheConversionAnswer)
{
    Engine::Ref<Engine::GameObject> host = Engine::GameObject::Create(AttributionManager::ObjectName);
    const Engine::Ref<AttributionManager> manager = host->AddComponent<AttributionManager>();
    Engine::Ref<Engine::GameObject> copy = Engine::GameObject::Create("Copy");
    copy->AddComponent<AttributionManager>();
    // Gives the second manager time to remove its object, after which the reference to it tests
    // false.
    Frames(2);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(AttributionSdk::IsStarted());
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[Attribution] SDK init started · debug="), 1u);
    EXPECT_TRUE(LogContains(R"([Attribution] Conversion data: {"af_status":"Organic"})"));
}

// The manager stays uninitialized, but sending does not depend on a successful start, so the level
// event still arrives.
TEST_F(AttributionEventsTest, AFailedStartIsOneErrorAndLaterEventsStillReachTheSdk)
{
    AttributionSettings failingStart;
    failingStart.failStart = true;
    Configure(failingStart);
    const Engine::Ref<AttributionManager> manager = Engine::GameObject::Create("Attribution")->AddComponent<AttributionManager>();
    Frames(2);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Error, "[Attribution] Init failed (non-fatal, app continues): "), 1u);
    EXPECT_TRUE(LogContains("the attribution SDK could not be started"));
    AttributionEvents::LevelComplete(1);
    EXPECT_EQ(Sent().size(), 1u);
}
