/*
 * Drives the ad network through its static calls and checks which answers come back, in what order
 * and on which thread. A recorder turns each answer into a short line of text, and a test compares
 * the whole list, so an extra or missing answer fails it as well. The working order is configure,
 * start, load, settle, show: a load without a successful start is answered NOT_INITIALIZED, and a
 * show without a loaded ad NOT_READY. Settling lets the answers arrive before they are read. The
 * network's state is static, so a case that needs a new start detaches first.
 */
#include "Support/AdsScript.h"
#include "Support/EngineTestFixture.h"

#include "Engine/Loop/Time.h"
#include "Engine/Tasks/MainThreadQueue.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Ads/AdCallbackThread.h"
#include "Platform/Ads/AdNetwork.h"
#include "Platform/Ads/AdScreen.h"
#include "Platform/Ads/BannerStrip.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace PlatformTest {
namespace {

using namespace Platform::Ads;
using EngineTest::AdsScript;

// Writes down every answer of the network, and whether it came on the network's own thread.
class Recorder : public IInitializationListener, public ILoadListener, public IShowListener {
public:
    void OnInitializationComplete() override { Note("init ok"); }
    void OnInitializationFailed(InitializationError error, const std::string& message) override
    {
        Note(std::string("init failed ") + NameOf(error) + " " + message);
    }
    void OnAdLoaded(const std::string& placementId) override { Note("loaded " + placementId); }
    // The message is left out of the record, here and for show failures, so the tests pin down the
    // kind of error but not its wording. Only a failed start records its message.
    void OnAdFailedToLoad(const std::string& placementId, LoadError error, const std::string&) override
    {
        Note("load failed " + placementId + " " + NameOf(error));
    }
    void OnAdShowFailure(const std::string& placementId, ShowError error, const std::string&) override
    {
        Note("show failed " + placementId + " " + NameOf(error));
    }
    void OnAdShowStart(const std::string& placementId) override { Note("start " + placementId); }
    void OnAdShowClick(const std::string& placementId) override { Note("click " + placementId); }
    void OnAdShowComplete(const std::string& placementId, ShowCompletionState state) override
    {
        Note("complete " + placementId + " " + NameOf(state));
    }

    // Runs on the network's thread while the test reads from its own, so the lock covers both the
    // list and the flag. The flag can only go from true to false: one answer on the wrong thread
    // spoils it for good. Banner callbacks come through here too and are held to the same thread
    // rule.
    void Note(const std::string& answer)
    {
        std::lock_guard lock(_mutex);
        _answers.push_back(answer);
        _allOnTheAdThread = _allOnTheAdThread && AdCallbackThread::IsCallbackThread() && !Engine::MainThreadQueue::IsMainThread();
    }
    // Returns a copy made under the lock, so the caller can compare it while further answers
    // arrive.
    std::vector<std::string> Answers()
    {
        std::lock_guard lock(_mutex);
        return _answers;
    }
    bool AllOnTheAdThread()
    {
        std::lock_guard lock(_mutex);
        return _allOnTheAdThread;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _answers;
    // Also true when nothing has been recorded, so it means something only next to a check of the
    // answers.
    bool _allOnTheAdThread = true;
};

using Answers = std::vector<std::string>;

class AdNetworkTest : public EngineTest::EngineTestFixture {
protected:
    // Settles before returning, so that the answer to the start is the first in the record and
    // later calls find the network ready.
    void Start(const std::string& gameId = "1234567")
    {
        AdNetwork::Initialize(gameId, true, &recorder);
        AdsScript::Settle(1);
    }
    // The network is given this object's address, so it has to outlive any answer still due.
    Recorder recorder;
};

TEST_F(AdNetworkTest, AnswersComeOnTheNetworksThreadAfterTheDelayInUnscaledTime)
{
    AdsScript::Configure([](AdNetworkSettings& settings) { settings.loadSeconds = 1.0f; });
    Start();
    // Stops scaled time after the start. A delay counted in scaled time would never run out, and
    // the load would go unanswered.
    Engine::Time::SetTimeScale(0.0f);
    AdNetwork::Load("inter", &recorder);
    // The one-second delay has to end between step 55 and step 65, which checks that the answer is
    // neither early nor much too late.
    AdsScript::Settle(55);
    EXPECT_EQ(recorder.Answers(), (Answers{"init ok"})) << "not before a second has passed";
    AdsScript::Settle(10);
    EXPECT_EQ(recorder.Answers(), (Answers{"init ok", "loaded inter"}));
    EXPECT_TRUE(recorder.AllOnTheAdThread());
}

TEST_F(AdNetworkTest, StartAndLoadFailuresAreAnsweredByKind)
{
    struct Case {
        const char* name;
        std::string gameId;
        std::function<void(AdNetworkSettings&)> tweak;
        std::string placement;
        Answers answers;
    };
    // Each row lists the answer to the start and then the one to the load. The empty placement id
    // leaves two spaces in its text. When the start fails, the load is still answered, but as
    // NOT_INITIALIZED, whatever its placement. Rows without a tweak hand over an empty function.
    const std::vector<Case> cases = {
        {"no fill", "1234567", [](AdNetworkSettings& s) { s.fillRate = 0.0; }, "inter",
         {"init ok", "load failed inter NO_FILL"}},
        {"forced failure", "1234567", [](AdNetworkSettings& s) { s.loadFailure = LoadError::Timeout; }, "inter",
         {"init ok", "load failed inter TIMEOUT"}},
        {"no placement id", "1234567", {}, "", {"init ok", "load failed  INVALID_ARGUMENT"}},
        {"bad game id", "12345", {}, "inter",
         {"init failed INVALID_ARGUMENT game id '12345' is not seven digits", "load failed inter NOT_INITIALIZED"}},
        {"start failure", "1234567", [](AdNetworkSettings& s) { s.initFailure = InitializationError::InternalError; },
         "inter", {"init failed INTERNAL_ERROR simulated initialisation failure", "load failed inter NOT_INITIALIZED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder answers;
        // The network would otherwise still be started from the previous row, with that row's
        // recorder, which no longer exists.
        AdNetwork::Detach();
        AdsScript::Configure(c.tweak);
        AdNetwork::Initialize(c.gameId, true, &answers);
        AdsScript::Settle(1);
        AdNetwork::Load(c.placement, &answers);
        // Waits for the answer while this row's recorder is still alive.
        AdsScript::Settle(2);
        EXPECT_EQ(answers.Answers(), c.answers);
    }
}

TEST_F(AdNetworkTest, AShownAdEndsCompletedByItselfOrSkippedWhenClosedAndEachLoadServesOneShow)
{
    AdsScript::Configure();
    Start();
    // Nothing is loaded yet, so this must fail and must not be made good by the load that follows.
    AdNetwork::Show("inter", &recorder);
    AdNetwork::Load("inter", &recorder);
    AdsScript::Settle(1);
    AdNetwork::Show("inter", &recorder);
    AdsScript::Settle(1);
    ASSERT_TRUE(AdNetwork::ShownAd());
    EXPECT_EQ(AdNetwork::ShownAd()->GetGameObject()->Name(), AdScreen::ObjectName);
    AdsScript::WatchToTheEnd();
    EXPECT_FALSE(AdNetwork::ShownAd());

    // The finished show has used up its load, so the same placement is refused until it is loaded
    // again.
    AdNetwork::Show("inter", &recorder);
    AdNetwork::Load("inter", &recorder);
    AdsScript::Settle(1);
    AdNetwork::Show("inter", &recorder);
    // Closing before the end is what turns the final state from COMPLETED into SKIPPED.
    AdsScript::CloseEarly();
    EXPECT_EQ(recorder.Answers(), (Answers{"init ok", "show failed inter NOT_READY", "loaded inter", "start inter",
                                           "complete inter COMPLETED", "show failed inter NOT_READY", "loaded inter",
                                           "start inter", "complete inter SKIPPED"}));
}

TEST_F(AdNetworkTest, WhileAnAdIsOnScreenTheSameAdIsNotShownTwiceAndAnotherIsRefused)
{
    // A final state that neither watching nor closing gives by itself, so its appearance in the
    // record shows that the setting was used.
    AdsScript::Configure([](AdNetworkSettings& settings) { settings.endState = ShowCompletionState::Unknown; });
    Start();
    AdNetwork::Load("inter", &recorder);
    AdNetwork::Load("video", &recorder);
    AdsScript::Settle(1);
    AdNetwork::Show("inter", &recorder);
    // The repeated show of the same ad is swallowed: it leaves no line in the record, neither a
    // start nor a failure. The other ad, though loaded, is refused with ALREADY_SHOWING.
    AdNetwork::Show("inter", &recorder);
    AdNetwork::Show("video", &recorder);
    AdsScript::WatchToTheEnd();
    EXPECT_EQ(recorder.Answers(), (Answers{"init ok", "loaded inter", "loaded video", "start inter",
                                           "show failed video ALREADY_SHOWING", "complete inter UNKNOWN"}));
}

TEST_F(AdNetworkTest, ASetShowFailureUsesUpTheLoadedAd)
{
    AdsScript::Configure([](AdNetworkSettings& settings) { settings.showFailure = ShowError::InternalError; });
    Start();
    AdNetwork::Load("inter", &recorder);
    AdsScript::Settle(1);
    AdNetwork::Show("inter", &recorder);
    // Takes the set failure away. The second show then fails for one reason only: the first,
    // failed one has used up the loaded ad.
    AdNetwork::Configure({});
    AdNetwork::Show("inter", &recorder);
    AdsScript::Settle(1);
    EXPECT_FALSE(AdNetwork::ShownAd());
    EXPECT_EQ(recorder.Answers(),
              (Answers{"init ok", "loaded inter", "show failed inter INTERNAL_ERROR", "show failed inter NOT_READY"}));
}

TEST_F(AdNetworkTest, EveryCallCanBeMadeToThrow)
{
    using Call = AdNetworkSettings::Call;
    // The network is not started first, so each exception has to come from the setting before the
    // call looks at the state of the network.
    const std::vector<std::pair<Call, std::function<void()>>> calls = {
        {Call::Initialize, [this] { AdNetwork::Initialize("1234567", true, &recorder); }},
        {Call::Load, [this] { AdNetwork::Load("inter", &recorder); }},
        {Call::Show, [this] { AdNetwork::Show("inter", &recorder); }},
        {Call::SetBannerPosition, [] { AdNetwork::SetBannerPosition(BannerPosition::TopCenter); }},
        {Call::LoadBanner, [] { AdNetwork::LoadBanner("banner", {}); }},
        {Call::ShowBanner, [] { AdNetwork::ShowBanner("banner", {}); }},
        {Call::HideBanner, [] { AdNetwork::HideBanner(); }},
    };
    for (const auto& [call, make] : calls) {
        // Copies the binding under its own name, since capturing a structured binding directly is
        // not allowed in C++17. Just one call is set to throw in each round.
        AdsScript::Configure([call = call](AdNetworkSettings& settings) { settings.throwingCalls = {call}; });
        // The exception has to leave the call itself, on this thread; one thrown later on the
        // network's thread would not be caught here.
        EXPECT_THROW(make(), std::runtime_error) << static_cast<int>(call);
    }
}

TEST_F(AdNetworkTest, TheBannerShowsAtTheBottomCentreOnceLoadedAndReportsWhatHappens)
{
    AdsScript::Configure();
    Start();
    BannerOptions display;
    display.showCallback = [this] { recorder.Note("banner shown"); };
    display.hideCallback = [this] { recorder.Note("banner hidden"); };
    display.clickCallback = [this] { recorder.Note("banner clicked"); };
    // Showing before the load has no effect at all: no banner, and none of the callbacks runs.
    AdNetwork::ShowBanner("banner", display);
    EXPECT_FALSE(AdNetwork::ShownBanner()) << "nothing loaded yet";

    AdNetwork::SetBannerPosition(BannerPosition::BottomCenter);
    AdNetwork::LoadBanner("banner", {[this] { recorder.Note("banner loaded"); }, {}});
    AdsScript::Settle(1);
    AdNetwork::ShowBanner("banner", display);
    // The second show of a visible banner reports nothing, so the record has a single "banner
    // shown" before the hide.
    AdNetwork::ShowBanner("banner", display);
    ASSERT_TRUE(AdNetwork::ShownBanner());
    const Engine::Ref<Engine::RectTransform> strip =
        AdNetwork::ShownBanner()->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Engine::RectTransform>();
    // Half the width and zero height: the middle of the bottom edge.
    EXPECT_EQ(strip->AnchorMin(), Engine::Vector2(0.5f, 0.0f));
    EXPECT_EQ(strip->SizeDelta(), Engine::Vector2(BannerStrip::Width, BannerStrip::Height));

    AdNetwork::HideBanner();
    // No new load is needed after hiding. A banner, unlike a full-screen ad, stays loaded once it
    // has been shown.
    AdNetwork::ShowBanner("banner", display);
    AdsScript::Settle(1);
    // There is no click in the list, because nothing in this test presses the strip.
    EXPECT_EQ(recorder.Answers(), (Answers{"init ok", "banner loaded", "banner shown", "banner hidden", "banner shown"}));
    EXPECT_TRUE(recorder.AllOnTheAdThread());
}

TEST_F(AdNetworkTest, AfterDetachNothingThatWasDueIsDelivered)
{
    AdsScript::Configure([](AdNetworkSettings& settings) { settings.loadSeconds = 0.5f; });
    Start();
    AdNetwork::Load("inter", &recorder);
    // Comes before the half second is over, so the load is still due when the network is detached.
    AdNetwork::Detach();
    // Long enough for the dropped load to have been answered, had it survived.
    AdsScript::Settle(40);
    EXPECT_EQ(recorder.Answers(), (Answers{"init ok"}));
    // Detaching does not silence the network for good: it answers again, but as one that has not
    // been started.
    AdNetwork::Load("inter", &recorder);
    AdsScript::Settle(1);
    EXPECT_EQ(recorder.Answers(), (Answers{"init ok", "load failed inter NOT_INITIALIZED"})) << "it starts over";
}

} // namespace
} // namespace PlatformTest
