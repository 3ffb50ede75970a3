/*
 * Simulates an ad network whose state lives on the main thread and whose answers go out through
 * AdCallbackThread. Initialising and loading queue a timer with After; RunDueTimers, run as a
 * frame stage, later carries out the action, which updates NetworkState and posts the answer.
 * Showing acts at once on what those actions stored, so initialisation must finish before a load,
 * and a load before a show. A shown ad reports its clicks and its end back through callbacks that
 * post to the listener. Detach clears all of this except the settings and the registered stage.
 */
#include "Platform/Ads/AdNetwork.h"

#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Time.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Object.h"
#include "Platform/Ads/AdCallbackThread.h"
#include "Platform/Ads/AdScreen.h"
#include "Platform/Ads/BannerStrip.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Platform::Ads {

namespace {

using Call = AdNetworkSettings::Call;

constexpr std::size_t GameIdDigits = 7;

struct Timer {
    double due = 0.0;
    std::function<void()> action;
};

// Main thread only; the callback thread sees nothing of it.
struct NetworkState {
    AdNetworkSettings settings;
    bool initialized = false;
    bool testMode = true;
    // Placements with an ad ready. A set, so loading the same id twice before a show still gives
    // one show.
    std::set<std::string> loaded;
    Engine::Ref<AdScreen> screen;
    bool bannerLoaded = false;
    std::string bannerPlacement;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    Engine::Ref<BannerStrip> banner;
    // Hide callback of the banner on screen, kept from ShowBanner until HideBanner fires it.
    std::function<void()> bannerHidden;
    std::vector<Timer> timers;
    // The fixed seed makes the same series of loads fill or fail alike on each run; Detach starts
    // the series again.
    std::mt19937 fill{0x4164u};
    int stage = -1;
};

NetworkState& State()
{
    static NetworkState state;
    return state;
}

// Timers due in the same frame run in the order they were queued, not by due time: at 2.1, one due
// at 2.0 but queued first runs before one due at 1.5. They are moved out of the shared list before
// running, so an action that queues another timer cannot disturb the loop.
void RunDueTimers()
{
    NetworkState& state = State();
    const double now = Engine::Time::UnscaledTimeAsDouble();
    std::vector<Timer> due;
    auto firstLater = std::stable_partition(state.timers.begin(), state.timers.end(),
                                            [now](const Timer& timer) { return timer.due <= now; });
    std::move(state.timers.begin(), firstLater, std::back_inserter(due));
    state.timers.erase(state.timers.begin(), firstLater);
    for (Timer& timer : due) {
        timer.action();
    }
}

// Waits in unscaled engine time, so a slowed or paused game does not hold ads back.
void After(float seconds, std::function<void()> action)
{
    NetworkState& state = State();
    // The stage is registered with the first timer and only once, since the stored number is then
    // no longer negative.
    if (state.stage < 0) {
        state.stage = Engine::Runtime::AddStage(Engine::FrameStage::Tweens, &RunDueTimers);
    }
    // A negative delay counts as 0. Even then the action waits for the next RunDueTimers instead
    // of running inside the caller.
    state.timers.push_back({Engine::Time::UnscaledTimeAsDouble() + std::max(0.0f, seconds), std::move(action)});
}

// Comes first in each call that can be made to throw, so the fault reaches the caller before any
// state changes and no answer is posted for it.
void ThrowIfSet(Call call, const char* name)
{
    if (State().settings.throwingCalls.contains(call)) {
        throw std::runtime_error(std::string(name) + ": simulated network fault");
    }
}

bool IsGameId(const std::string& gameId)
{
    // The length is checked first, so "123456" fails although it is all digits. The unsigned
    // parameter matters because isdigit is undefined for negative char values.
    return gameId.size() == GameIdDigits
        && std::all_of(gameId.begin(), gameId.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool Fills()
{
    NetworkState& state = State();
    // Rates at or beyond the ends are settled without drawing a number, so they leave the random
    // series where it was.
    if (state.settings.fillRate >= 1.0) {
        return true;
    }
    if (state.settings.fillRate <= 0.0) {
        return false;
    }
    // The draw lies from 0 up to but not including 1: with a rate of 0.3, a draw of 0.25 fills and
    // one of 0.3 does not.
    return std::uniform_real_distribution<double>(0.0, 1.0)(state.fill) < state.settings.fillRate;
}

// Why a load due now gets no ad, or nothing when it fills.
std::optional<std::pair<LoadError, std::string>> LoadOutcome(const std::string& placementId)
{
    const AdNetworkSettings& settings = State().settings;
    // A forced failure wins over the fill rate and uses up no random number.
    if (settings.loadFailure) {
        return std::make_pair(*settings.loadFailure, std::string("simulated load failure"));
    }
    if (!Fills()) {
        return std::make_pair(LoadError::NoFill, "no ad to fill " + placementId);
    }
    return std::nullopt;
}

void Fire(const std::function<void()>& callback)
{
    if (callback) {
        AdCallbackThread::Post(callback);
    }
}

// A destroyed object takes no further steps, so what it would report stays unsaid.
template <class Shown>
void RemoveFromScreen(Engine::Ref<Shown>& shown)
{
    if (shown) {
        Engine::Object::Destroy(shown->GetGameObject());
    }
    shown.Reset();
}

void EndShow(const std::string& placementId, IShowListener* listener, ShowCompletionState state)
{
    AdCallbackThread::Post([placementId, listener, state] { listener->OnAdShowComplete(placementId, state); });
}

} // namespace

bool AdNetwork::IsSupported()
{
    return State().settings.supported;
}

void AdNetwork::Initialize(const std::string& gameId, bool testMode, IInitializationListener* listener)
{
    ThrowIfSet(Call::Initialize, "Initialize");
    // The delay is read now, but the forced failure is read when the timer fires, so a Configure
    // call in between can still change the outcome.
    After(State().settings.initSeconds, [gameId, testMode, listener] {
        NetworkState& state = State();
        std::function<void()> answer;
        if (state.settings.initFailure) {
            const InitializationError error = *state.settings.initFailure;
            answer = [listener, error] { listener->OnInitializationFailed(error, "simulated initialisation failure"); };
        } else if (!IsGameId(gameId)) {
            answer = [listener, gameId] {
                listener->OnInitializationFailed(InitializationError::InvalidArgument, "game id '" + gameId + "' is not seven digits");
            };
        } else {
            // Set before the answer is posted, so the network is already usable when the listener
            // hears of it.
            state.initialized = true;
            state.testMode = testMode;
            answer = [listener] { listener->OnInitializationComplete(); };
        }
        // Without a listener the network still starts; only the answer is left out.
        if (listener) {
            AdCallbackThread::Post(std::move(answer));
        }
    });
}

bool AdNetwork::IsInitialized()
{
    return State().initialized;
}

void AdNetwork::Load(const std::string& placementId, ILoadListener* listener)
{
    ThrowIfSet(Call::Load, "Load");
    if (!listener) {
        return;
    }
    NetworkState& state = State();
    // These failures are posted at once, without the load delay. When both apply, not being
    // initialised is the one reported.
    if (!state.initialized || placementId.empty()) {
        const LoadError error = state.initialized ? LoadError::InvalidArgument : LoadError::NotInitialized;
        AdCallbackThread::Post([placementId, listener, error] {
            listener->OnAdFailedToLoad(placementId, error, error == LoadError::NotInitialized ? "the network is not initialised"
                                                                                              : "no placement id");
        });
        return;
    }
    After(state.settings.loadSeconds, [placementId, listener] {
        if (auto failure = LoadOutcome(placementId)) {
            AdCallbackThread::Post([placementId, listener, failure = *failure] {
                listener->OnAdFailedToLoad(placementId, failure.first, failure.second);
            });
            return;
        }
        State().loaded.insert(placementId);
        AdCallbackThread::Post([placementId, listener] { listener->OnAdLoaded(placementId); });
    });
}

void AdNetwork::Show(const std::string& placementId, IShowListener* listener)
{
    ThrowIfSet(Call::Show, "Show");
    if (!listener) {
        return;
    }
    NetworkState& state = State();
    // The outer references are used only while Show runs; the posted callback holds its own copies
    // of the id, the listener pointer and the message.
    auto fail = [&](ShowError error, std::string message) {
        AdCallbackThread::Post([placementId, listener, error, message = std::move(message)] {
            listener->OnAdShowFailure(placementId, error, message);
        });
    };
    if (!state.initialized) {
        fail(ShowError::NotInitialized, "the network is not initialised");
        return;
    }
    // AdScreen destroys its own object when it ends and does not reset this ref, so a later show
    // relies on the ref testing empty for a destroyed object.
    if (state.screen) {
        // Asking again for the ad on screen changes nothing; it still ends once.
        if (state.screen->PlacementId() != placementId) {
            fail(ShowError::AlreadyShowing, "another ad is on screen");
        }
        return;
    }
    // Taking the id out uses up the load, even when the forced failure below then stops the show.
    // The next Show of this placement needs a new Load.
    if (state.loaded.erase(placementId) == 0) {
        fail(ShowError::NotReady, "no ad loaded for " + placementId);
        return;
    }
    if (state.settings.showFailure) {
        fail(*state.settings.showFailure, "simulated show failure");
        return;
    }
    AdScreen::Spec spec;
    spec.placementId = placementId;
    spec.testMode = state.testMode;
    spec.seconds = state.settings.adSeconds;
    spec.endState = state.settings.endState;
    spec.onEnded = [placementId, listener](ShowCompletionState end) { EndShow(placementId, listener, end); };
    spec.onClicked = [placementId, listener] {
        AdCallbackThread::Post([placementId, listener] { listener->OnAdShowClick(placementId); });
    };
    state.screen = AdScreen::Open(std::move(spec));
    // Queued once Open has built the screen, ahead of the completion that a later Update or Close
    // posts.
    AdCallbackThread::Post([placementId, listener] { listener->OnAdShowStart(placementId); });
}

void AdNetwork::SetBannerPosition(BannerPosition position)
{
    ThrowIfSet(Call::SetBannerPosition, "SetBannerPosition");
    // Read only when ShowBanner opens a strip; one already on screen stays put until it is hidden
    // and shown again.
    State().bannerPosition = position;
}

void AdNetwork::LoadBanner(const std::string& placementId, BannerLoadOptions options)
{
    ThrowIfSet(Call::LoadBanner, "LoadBanner");
    NetworkState& state = State();
    if (!state.initialized) {
        if (options.errorCallback) {
            AdCallbackThread::Post([error = options.errorCallback] { error("the network is not initialised"); });
        }
        return;
    }
    After(state.settings.loadSeconds, [placementId, options = std::move(options)] {
        if (auto failure = LoadOutcome(placementId)) {
            if (options.errorCallback) {
                AdCallbackThread::Post([error = options.errorCallback, message = failure->second] { error(message); });
            }
            return;
        }
        NetworkState& loadedState = State();
        // There is one banner slot, so a later load replaces the placement and ShowBanner then
        // ignores the earlier id.
        loadedState.bannerLoaded = true;
        loadedState.bannerPlacement = placementId;
        Fire(options.loadCallback);
    });
}

void AdNetwork::ShowBanner(const std::string& placementId, BannerOptions options)
{
    ThrowIfSet(Call::ShowBanner, "ShowBanner");
    NetworkState& state = State();
    // A banner that has not loaded has nothing to show; one on screen stays as it is.
    if (!state.bannerLoaded || state.bannerPlacement != placementId || state.banner) {
        return;
    }
    state.banner = BannerStrip::Open(placementId, state.bannerPosition, state.testMode,
                                     [clicked = options.clickCallback] { Fire(clicked); });
    Fire(options.showCallback);
    state.bannerHidden = std::move(options.hideCallback);
}

void AdNetwork::HideBanner(bool destroy)
{
    ThrowIfSet(Call::HideBanner, "HideBanner");
    NetworkState& state = State();
    if (state.banner) {
        RemoveFromScreen(state.banner);
        // The exchange empties the stored callback, so it fires once per shown banner.
        Fire(std::exchange(state.bannerHidden, nullptr));
    }
    // After a plain hide the banner still counts as loaded, and ShowBanner can bring it back
    // without a new load.
    if (destroy) {
        state.bannerLoaded = false;
    }
}

const AdNetworkSettings& AdNetwork::Settings()
{
    return State().settings;
}

// Takes effect at once, also for loads under way: one queued with a delay of 1.5 keeps that delay,
// but its failure and fill rate are read from the new settings when it fires.
void AdNetwork::Configure(AdNetworkSettings settings)
{
    State().settings = std::move(settings);
}

Engine::Ref<AdScreen> AdNetwork::ShownAd()
{
    return State().screen;
}

Engine::Ref<BannerStrip> AdNetwork::ShownBanner()
{
    return State().banner;
}

void AdNetwork::Detach()
{
    // Comes first and waits for a running answer, so it must not be called from a callback.
    AdCallbackThread::DropPending();
    NetworkState& state = State();
    // Both objects must be destroyed before the state is replaced, since the assignment below
    // would only let go of the refs.
    RemoveFromScreen(state.screen);
    RemoveFromScreen(state.banner);
    AdNetworkSettings settings = std::move(state.settings);
    const int stage = state.stage;
    // Drops the waiting timers too, so an initialisation or load still under way never answers.
    state = NetworkState{};
    state.settings = std::move(settings);
    // Without the old number, the next After would register RunDueTimers a second time.
    state.stage = stage;
}

bool AdNetwork::WaitUntilDelivered(std::chrono::milliseconds timeout)
{
    // Covers only answers already posted. A load whose timer has not fired is not waited for, and
    // this returns true at once when nothing is outstanding.
    return AdCallbackThread::WaitUntilIdle(timeout);
}

} // namespace Platform::Ads
