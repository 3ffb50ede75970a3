/*
 * Drives the ad manager against a scripted ad network and checks its state, its callbacks and the
 * order of its log lines. A test configures the network, starts a manager, then settles frames or
 * ends the ad on screen so that queued answers reach the main thread. The manager preloads its
 * placements, clears readiness when an ad is shown, answers the caller and loads again. The
 * singleton, the network and the runtime are shared state, so a test that needs a second manager
 * resets the runtime first.
 */
#include "Support/AdsScript.h"
#include "Support/EngineTestFixture.h"

#include "Effects/Ads/AdManager.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Tasks/MainThreadQueue.h"
#include "Platform/Ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace EffectsTest {
namespace {

using EngineTest::AdsScript;
using Kelvaro::Effects::AdManager;
using Platform::Ads::AdNetworkSettings;

class AdManagerTest : public EngineTest::EngineTestFixture {
protected:
    // The network has to be configured before the manager starts, because starting it already
    // initialises the network and requests the first loads.
    Engine::Ref<AdManager> Start(const std::function<void(AdNetworkSettings&)>& tweak = {})
    {
        AdsScript::Configure(tweak);
        return AdsScript::StartManager();
    }

    // Index of the first line at or after `from` that holds the fragment; the line count when none does.
    std::size_t LineIndex(const std::string& fragment, std::size_t from = 0) const
    {
        // Works on a copy of the log, so an index stays meaningful only as long as the log merely
        // grows. Returning the line count for a miss means a missing line compares as later than
        // each line found.
        const std::vector<std::string> lines = RecordedLog().Lines();
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (lines[i].find(fragment) != std::string::npos) {
                return i;
            }
        }
        return lines.size();
    }
    std::size_t Count(const std::string& fragment) const
    {
        const std::vector<std::string> lines = RecordedLog().Lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
    }
};

TEST_F(AdManagerTest, StartsInTestModeWithTheAndroidGameIdAndPreloadsEveryPlacement)
{
    Engine::Ref<AdManager> ads = Start();
    EXPECT_FALSE(ads->testMode);
    EXPECT_TRUE(LogContains("[Ads] *** TEST MODE (test ads are served) *** · gameId=1000001 · banner=new_banner_ads · "
                            "interstitial=new_interstitial · rewarded=new_rewarded_ad"));
    EXPECT_TRUE(LogContains("[Ads] Ad network initialized OK · preloading placements"));
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_TRUE(ads->IsRewardedReady());
    EXPECT_TRUE(ads->IsBannerLoaded());
    EXPECT_TRUE(Platform::Ads::AdNetwork::ShownBanner()) << "wanted from launch, before any caller asked";
}

TEST_F(AdManagerTest, WithoutANetworkToStartTheManagerStaysUninitialised)
{
    struct Case {
        const char* name;
        std::string gameId;
        std::function<void(AdNetworkSettings&)> tweak;
        Engine::LogLevel level;
        std::string line;
    };
    // Each row stops the start at a different stage: before the network is asked, at the platform
    // check, by an exception from the call, and by a failure reported afterwards.
    const std::vector<Case> cases = {
        {"empty game id", "", {}, Engine::LogLevel::Error, "[Ads] Game ID is empty for current platform — "},
        {"unsupported", "1000001", [](AdNetworkSettings& s) { s.supported = false; }, Engine::LogLevel::Warning,
         "[Ads] Ad network not supported on this platform (Linux) — skipping init."},
        {"initialise throws", "1000001",
         [](AdNetworkSettings& s) { s.throwingCalls = {AdNetworkSettings::Call::Initialize}; }, Engine::LogLevel::Error,
         "[Ads] AdNetwork::Initialize threw: Initialize: simulated network fault"},
        {"start fails", "1000001",
         [](AdNetworkSettings& s) { s.initFailure = Platform::Ads::InitializationError::InternalError; },
         Engine::LogLevel::Error, "[Ads] Ad network init failed: [INTERNAL_ERROR] simulated initialisation failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's manager and network would otherwise live on, and the new manager
        // would meet an existing instance.
        Engine::Runtime::Reset();
        Platform::Ads::AdNetwork::Detach();
        AdsScript::Configure(c.tweak);
        Engine::Ref<AdManager> ads = AddWoken<AdManager>("Ads", [&](AdManager& m) { m.androidGameId = c.gameId; });
        AdsScript::Settle(6);
        // Exactly one line at this level, so a failure is neither swallowed nor reported twice.
        EXPECT_EQ(RecordedLog().Count(c.level, c.line), 1u);
        // The instance stays available although nothing started, so callers can still reach it and
        // get their not-ready answers.
        EXPECT_TRUE(AdManager::Instance());
        EXPECT_FALSE(ads->IsInitialized() || ads->IsInterstitialReady() || ads->IsRewardedReady() || ads->IsBannerLoaded());
    }
}

TEST_F(AdManagerTest, NotReadyCallsAnswerInsideTheCall)
{
    // No frames are settled after waking, so initialisation has not finished when the calls below
    // arrive.
    Engine::Ref<AdManager> ads = AddWoken<AdManager>("Ads", [](AdManager&) {});
    int closed = 0;
    std::vector<bool> earned;
    ads->ShowInterstitial([&] { ++closed; });
    ads->ShowRewardedVideo([&](bool reward) { earned.push_back(reward); });
    // Both answers have arrived before a frame has run. A caller waiting on a callback is
    // therefore not left hanging when there is no ad.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(earned, std::vector<bool>{false});
    EXPECT_TRUE(LogContains("[Ads] Interstitial not ready · init=False · ready=False"));
    EXPECT_TRUE(RecordedLog().Contains(Engine::LogLevel::Warning,
        "[Ads] Rewarded not ready · init=False · ready=False — kicking fresh load + invoking callback false"));

    // With a fill rate of zero the network initialises but has no ad to give, which separates "not
    // ready" from "not initialised".
    AdsScript::Configure([](AdNetworkSettings& s) { s.fillRate = 0.0; });
    // The reference is dropped before the runtime that owns the object is reset.
    ads = nullptr;
    Engine::Runtime::Reset();
    ads = AdsScript::StartManager();
    ads->ShowRewardedVideo([&](bool reward) { earned.push_back(reward); });
    EXPECT_EQ(earned, (std::vector<bool>{false, false}));
    EXPECT_TRUE(LogContains("init=True · ready=False"));
}

TEST_F(AdManagerTest, ACompletedVideoSendsTheAdViewThenCallsBackTrueThenReloads)
{
    Engine::Ref<AdManager> ads = Start();
    std::vector<bool> earned;
    ads->ShowRewardedVideo([&](bool reward) {
        earned.push_back(reward);
        EXPECT_TRUE(Engine::MainThreadQueue::IsMainThread());
        // Readiness has to drop before the caller is told, or a callback that shows another video
        // at once would act on an ad already used up.
        EXPECT_FALSE(AdManager::Instance()->IsRewardedReady()) << "cleared before the callback";
        Engine::Log::Info("callback ran");
    });
    AdsScript::WatchToTheEnd();
    EXPECT_EQ(earned, std::vector<bool>{true});
    const std::size_t complete = LineIndex("[Ads] Show complete [COMPLETED] new_rewarded_ad");
    // The searches start at the completion line because launch has already logged a rewarded load
    // and the banner's ad view; a search from the top would find those.
    const std::size_t adView = LineIndex("[Attribution] ", complete);
    const std::size_t callback = LineIndex("callback ran", complete);
    const std::size_t reloaded = LineIndex("[Ads] Rewarded loaded", complete);
    EXPECT_LT(adView, LineIndex("[Ads] Rewarded reward earned (COMPLETED)", complete));
    EXPECT_LT(adView, callback);
    EXPECT_LT(callback, reloaded);
    // A missing line yields the line count, so this last check, with the chain of comparisons
    // above, proves that all of them were logged.
    EXPECT_LT(reloaded, RecordedLog().Lines().size());
    EXPECT_TRUE(ads->IsRewardedReady());
}

TEST_F(AdManagerTest, AViewThatDidNotCompleteGivesFalseAndNoEvent)
{
    struct Case {
        const char* name;
        Platform::Ads::ShowCompletionState end;
        bool closeEarly;
        const char* line;
    };
    // The skipped case keeps Completed as the scripted end state, so it is closing early that has
    // to produce the SKIPPED result. The second case plays to the end but reports an unknown
    // state, which must not earn a reward either.
    for (const Case& c : {Case{"skipped", Platform::Ads::ShowCompletionState::Completed, true,
                               "[Ads] Rewarded NOT earned (SKIPPED) — no reward granted"},
                          Case{"unknown end", Platform::Ads::ShowCompletionState::Unknown, false,
                               "[Ads] Rewarded NOT earned (UNKNOWN) — no reward granted"}}) {
        SCOPED_TRACE(c.name);
        Engine::Runtime::Reset();
        // Without a banner, whose every show is an ad view too.
        Engine::Ref<AdManager> ads = Start([&](AdNetworkSettings& s) {
            s.endState = c.end;
            s.throwingCalls = {AdNetworkSettings::Call::LoadBanner};
        });
        std::vector<bool> earned;
        ads->ShowRewardedVideo([&](bool reward) { earned.push_back(reward); });
        // One frame brings the video on screen, so there is something to close or finish.
        AdsScript::Settle(1);
        c.closeEarly ? AdsScript::CloseEarly() : AdsScript::WatchToTheEnd();
        EXPECT_EQ(earned, std::vector<bool>{false});
        EXPECT_TRUE(LogContains(c.line));
        // With the banner out of the way, an attribution line could only come from this unearned
        // view.
        EXPECT_FALSE(LogContains("[Attribution] "));
        AdsScript::Settle();
        EXPECT_TRUE(ads->IsRewardedReady()) << "loaded again";
    }
}

TEST_F(AdManagerTest, AnInterstitialSendsItsEventHoweverItEndsBeforeItsCloseCallback)
{
    Engine::Ref<AdManager> ads = Start();
    int closed = 0;
    ads->ShowInterstitial([&] {
        ++closed;
        Engine::Log::Info("closed ran");
    });
    AdsScript::Settle(1);
    EXPECT_EQ(closed, 0) << "still on screen";
    // Unlike a rewarded video, a skipped interstitial still counts as an ad view.
    AdsScript::CloseEarly();
    EXPECT_EQ(closed, 1);
    const std::size_t complete = LineIndex("[Ads] Show complete [SKIPPED] new_interstitial");
    // The banner's ad view was logged before this point, so the search begins at the completion
    // line.
    EXPECT_LT(LineIndex("[Attribution] ", complete), LineIndex("closed ran", complete));
}

TEST_F(AdManagerTest, AReplacedPendingCallbackIsAnsweredFalseFirst)
{
    Engine::Ref<AdManager> ads = Start();
    std::vector<std::string> answers;
    ads->ShowRewardedVideo([&](bool reward) { answers.push_back(std::string("first ") + (reward ? "true" : "false")); });
    AdsScript::Settle(1);
    ads->ShowRewardedVideo([&](bool reward) { answers.push_back(std::string("second ") + (reward ? "true" : "false")); });
    // The first caller is answered as soon as the second call replaces its callback, without
    // waiting for the video to end.
    EXPECT_EQ(answers, std::vector<std::string>{"first false"});
    AdsScript::WatchToTheEnd();
    EXPECT_EQ(answers, (std::vector<std::string>{"first false", "second true"}));
    // The second call takes over the video that is already running instead of starting another
    // one.
    EXPECT_EQ(Count("[Ads] Show start: new_rewarded_ad"), 1u) << "one video on screen";

    int closed = 0;
    ads->ShowInterstitial([&] { ++closed; });
    // The different increments tell the callbacks apart: 1 means only the replaced one ran, and 11
    // means that each ran once.
    ads->ShowInterstitial([&] { closed += 10; });
    EXPECT_EQ(closed, 1);
    AdsScript::WatchToTheEnd();
    EXPECT_EQ(closed, 11);
}

TEST_F(AdManagerTest, ACallbackThatThrowsIsLoggedAndTheNextLoadStillStarts)
{
    // Nothing is loaded yet, so the callback throws inside the call itself, where the exception
    // would otherwise reach the caller.
    Engine::Ref<AdManager> ads = AddWoken<AdManager>("Ads", [](AdManager&) {});
    EXPECT_NO_THROW(ads->ShowRewardedVideo([](bool) { throw std::runtime_error("not ready boom"); }));
    EXPECT_TRUE(LogContains("[Ads] Rewarded onComplete threw: not ready boom"));
    int laterCalls = 0;
    // If the throwing callback were still stored, this call would have to answer it as a replaced
    // one.
    ads->ShowRewardedVideo([&](bool) { ++laterCalls; });
    EXPECT_EQ(laterCalls, 1) << "the throwing callback was not kept";

    ads = nullptr;
    Engine::Runtime::Reset();
    ads = Start();
    // This time the exception comes at the end of a real show. The reload follows the callback, so
    // an uncaught exception would leave the placement empty.
    ads->ShowRewardedVideo([](bool) { throw std::runtime_error("complete boom"); });
    AdsScript::WatchToTheEnd();
    EXPECT_TRUE(LogContains("[Ads] Rewarded complete callback threw: complete boom"));
    EXPECT_TRUE(ads->IsRewardedReady());
}

TEST_F(AdManagerTest, AShowThatFailsOrThrowsAnswersFalseAndReloads)
{
    struct Case {
        const char* name;
        std::function<void(AdNetworkSettings&)> tweak;
        const char* line;
    };
    // One failure is reported later through the listener and the other is thrown out of the Show
    // call. Both must end in one false answer and a fresh load.
    const std::vector<Case> cases = {
        {"fails", [](AdNetworkSettings& s) { s.showFailure = Platform::Ads::ShowError::InternalError; },
         "[Ads] Show failure [INTERNAL_ERROR] new_rewarded_ad: simulated show failure"},
        {"throws", [](AdNetworkSettings& s) { s.throwingCalls = {AdNetworkSettings::Call::Show}; },
         "[Ads] Rewarded Show threw: Show: simulated network fault"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Runtime::Reset();
        Engine::Ref<AdManager> ads = Start(c.tweak);
        std::vector<bool> earned;
        ads->ShowRewardedVideo([&](bool reward) { earned.push_back(reward); });
        AdsScript::Settle();
        EXPECT_EQ(earned, std::vector<bool>{false});
        EXPECT_TRUE(LogContains(c.line));
        EXPECT_TRUE(ads->IsRewardedReady()) << "loaded again";
    }
}

TEST_F(AdManagerTest, RetriesLoadOnlyWhenInitialisedAndNotReady)
{
    Engine::Ref<AdManager> ads = Start([](AdNetworkSettings& s) { s.loadFailure = Platform::Ads::LoadError::NoFill; });
    EXPECT_TRUE(LogContains("[Ads] Load failed [NO_FILL] new_rewarded_ad: simulated load failure"));
    // The network is back to normal from here, so a rewarded ad that is still missing can only
    // mean that nobody asked again.
    AdsScript::Configure();
    AdsScript::Settle();
    EXPECT_FALSE(ads->IsRewardedReady()) << "a failed load is not retried by itself";

    ads->RetryLoadRewarded();
    ads->RetryLoadInterstitial();
    AdsScript::Settle();
    EXPECT_TRUE(ads->IsRewardedReady());
    EXPECT_TRUE(ads->IsInterstitialReady());
    ads->RetryLoadRewarded();
    // The first retry logged this line once; the retry on a ready ad must return before it loads
    // or logs.
    EXPECT_EQ(Count("[Ads] RetryLoadRewarded · firing fresh Load()"), 1u) << "not while ready";
}

TEST_F(AdManagerTest, AnswersFromOtherThreadsRunOnTheMainThreadInArrivalOrder)
{
    Engine::Ref<AdManager> ads = AddWoken<AdManager>("Ads", [](AdManager&) {});
    for (const char* placement : {"new_interstitial", "new_rewarded_ad", "elsewhere"}) {
        // Joining each thread before the next one starts fixes the arrival order and lets the test
        // read the state without a race. The placement "elsewhere" belongs to no ad the test
        // checks and must leave both flags alone.
        std::thread([&ads, placement] { ads->OnAdLoaded(placement); }).join();
    }
    std::thread([&ads] { ads->OnAdFailedToLoad("new_interstitial", Platform::Ads::LoadError::Timeout, "late"); }).join();
    EXPECT_FALSE(ads->IsInterstitialReady() || ads->IsRewardedReady()) << "nothing changes off the main thread";

    // One frame is enough to run all the queued answers, in the order in which they were posted.
    Frames(1);
    // The interstitial was loaded and then failed, so the later answer decides; handling them out
    // of order would leave it ready.
    EXPECT_FALSE(ads->IsInterstitialReady()) << "the failure came last";
    EXPECT_TRUE(ads->IsRewardedReady());
    EXPECT_LT(LineIndex("[Ads] Interstitial loaded"), LineIndex("[Ads] Rewarded loaded"));
    EXPECT_LT(LineIndex("[Ads] Rewarded loaded"), LineIndex("[Ads] Load failed [TIMEOUT] new_interstitial: late"));
}

TEST_F(AdManagerTest, AThrowingActionIsLoggedAndTheQueueGoesOn)
{
    Engine::Ref<AdManager> ads =
        Start([](AdNetworkSettings& s) { s.throwingCalls = {AdNetworkSettings::Call::LoadBanner}; });
    // The banner load throws after the two other loads were requested. The exception stops at that
    // one action, so the queue still delivers their results.
    EXPECT_TRUE(LogContains("[Ads] Main-thread action threw: LoadBanner: simulated network fault"));
    EXPECT_TRUE(ads->IsInterstitialReady() && ads->IsRewardedReady()) << "the loads before it stand";
    EXPECT_FALSE(ads->IsBannerLoaded());
}

TEST_F(AdManagerTest, TheBannerFollowsTheCallersWish)
{
    Engine::Ref<AdManager> ads = AddWoken<AdManager>("Ads", [](AdManager&) {});
    // The wish comes too early to act on and is only logged; the manager is then replaced to test
    // the opposite wish.
    ads->ShowBanner();
    EXPECT_TRUE(LogContains("[Ads] ShowBanner: SDK not initialized yet"));
    ads->HideBanner();
    AdsScript::Configure();
    Engine::Runtime::Reset();
    ads = AddWoken<AdManager>("Ads", [](AdManager&) {});
    // The manager wants a banner from launch, so hiding must change the stored wish and not just
    // act on a visible banner. Loading still goes ahead, but the loaded banner stays off screen.
    ads->HideBanner();
    AdsScript::Settle();
    EXPECT_TRUE(ads->IsBannerLoaded());
    EXPECT_FALSE(Platform::Ads::AdNetwork::ShownBanner()) << "hidden before it loaded";

    ads->ShowBanner();
    AdsScript::Settle();
    // Hiding and showing within one frame must end with the banner visible. Together with the
    // first show this gives two shows and one hide.
    ads->HideBanner();
    ads->ShowBanner();
    AdsScript::Settle();
    EXPECT_TRUE(Platform::Ads::AdNetwork::ShownBanner());
    EXPECT_EQ(Count("[Ads] Banner shown"), 2u);
    EXPECT_EQ(Count("[Ads] Banner hidden"), 1u);
    EXPECT_EQ(Count("[Attribution] "), 2u) << "one ad view per banner shown";
}

TEST_F(AdManagerTest, ASecondManagerDestroysItselfAndLeavesTheFirst)
{
    Engine::Ref<AdManager> first = Start();
    // The duplicate has to notice the existing instance when it wakes, before it sets up a network
    // of its own.
    Engine::Ref<AdManager> second = Engine::GameObject::Create("Second")->AddComponent<AdManager>();
    AdsScript::Settle();
    // The reference turns false once its component is destroyed.
    EXPECT_FALSE(second);
    EXPECT_EQ(AdManager::Instance(), first);
    // The cleanup of the destroyed duplicate must not tear down the network the first manager is
    // using.
    EXPECT_TRUE(Platform::Ads::AdNetwork::ShownBanner()) << "the duplicate detached nothing";
    EXPECT_EQ(Count("[Ads] *** TEST MODE"), 1u);
}

} // namespace
} // namespace EffectsTest
