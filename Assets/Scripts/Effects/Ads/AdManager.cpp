/*
 * Runs interstitials, rewarded videos and a banner on top of the ad network. Awake starts the
 * network, and its success answer sets off the three loads. Network answers that change state pass
 * through OnMainThread into a queue that Update empties, so the ready flags and stored callbacks
 * have no lock of their own; Show, Hide and Retry calls touch the same fields and belong on the
 * main thread. A full-screen show stores its callback, and EndInterstitial or EndRewarded later
 * answers it and loads the next ad.
 */
#include "Effects/Ads/AdManager.h"

#include "Backend/AttributionEvents.h"
#include "Engine/Base/Log.h"
#include "Engine/Text/TextFormat.h"
#include "Platform/Ads/AdNetwork.h"

#include <exception>
#include <utility>

namespace Kelvaro::Effects {

namespace {

using Platform::Ads::AdNetwork;

#if defined(__APPLE__)
constexpr const char* PlatformName = "macOS";
#elif defined(_WIN32)
constexpr const char* PlatformName = "Windows";
#else
constexpr const char* PlatformName = "Linux";
#endif
// The game ids are per mobile platform; no build here runs on iOS.
constexpr bool RunningOnIos = false;

// Runs the call; what it throws is logged at the level behind the prefix, or dropped without a prefix.
template <class Call>
void Guarded(Engine::LogLevel level, const char* prefix, Call&& call)
{
    try {
        call();
    } catch (...) {
        if (prefix) {
            Engine::Log::Write(level, prefix + Engine::Log::MessageOf(std::current_exception()));
        }
    }
}

// Leaves the member empty before the callback runs, so a callback that asks for another show
// cannot have its new entry wiped or be called twice itself.
template <class Callback>
Callback Take(Callback& stored)
{
    return std::exchange(stored, nullptr);
}

} // namespace

Engine::SingletonSlot<AdManager> AdManager::_instance;

Engine::Ref<AdManager> AdManager::Instance()
{
    return _instance.Get();
}

void AdManager::AutoBootstrap()
{
    _instance.CreatePersistent(ObjectName);
}

// ---------------------------------------------------------------------------------------------
// Wake, hand-off, destruction

void AdManager::Awake()
{
    // A second manager that fails to claim the slot must not start the network again or replace
    // the listener.
    if (_instance.ClaimPersistent(*this)) {
        InitializeNetwork();
    }
}

// Both early returns leave _isInitialized false. Show calls are then answered at once as not
// ready, and no load is started.
void AdManager::InitializeNetwork()
{
    const std::string& gameId = RunningOnIos ? iosGameId : androidGameId;
    // ForceTestMode is true, so test is true whatever the scene sets in testMode.
    const bool test = testMode || ForceTestMode;
    if (gameId.empty()) {
        Engine::Log::Error("[Ads] Game ID is empty for current platform — the ad network will NOT initialize. "
                           "Set androidGameId / iosGameId on the AdManager in its scene.");
        return;
    }
    if (!AdNetwork::IsSupported()) {
        Engine::Log::Warning(std::string("[Ads] ") + AdsConfiguration::ServiceName + " not supported on this platform ("
                             + PlatformName + ") — skipping init.");
        return;
    }
    const std::string mode = test ? "*** TEST MODE (test ads are served) ***" : "*** LIVE MODE (real ad inventory is served) ***";
    Engine::Log::Info("[Ads] " + mode + " · gameId=" + gameId + " · banner=" + bannerPlacement + " · interstitial="
                      + interstitialPlacement + " · rewarded=" + rewardedPlacement);
    // The call runs before Guarded returns, which is why capturing the locals by reference is
    // enough. After a throw the manager stays uninitialised.
    Guarded(Engine::LogLevel::Error, "[Ads] AdNetwork::Initialize threw: ",
            [&] { AdNetwork::Initialize(gameId, test, this); });
}

void AdManager::Update()
{
    DrainMainThreadQueue();
}

// The network holds this manager as its listener; detaching drops what it has not delivered yet.
void AdManager::OnDestroy()
{
    // A duplicate that never held the slot must not detach the listener of the manager that does.
    if (_instance.Get().Get() == this) {
        AdNetwork::Detach();
    }
}

// An empty action is refused here because calling it in the drain would throw.
void AdManager::OnMainThread(std::function<void()> action)
{
    if (!action) {
        return;
    }
    std::lock_guard lock(_mainThreadLock);
    _mainThreadQueue.push_back(std::move(action));
}

// Runs actions in the order they were queued until none is left, including those added while it
// runs. A throwing action is logged and the next one still runs.
void AdManager::DrainMainThreadQueue()
{
    for (;;) {
        std::function<void()> action;
        {
            // The lock covers just the queue access. An action may queue another one, and taking
            // this non-recursive mutex twice on one thread would hang.
            std::lock_guard lock(_mainThreadLock);
            if (_mainThreadQueue.empty()) {
                return;
            }
            action = std::move(_mainThreadQueue.front());
            _mainThreadQueue.pop_front();
        }
        Guarded(Engine::LogLevel::Error, "[Ads] Main-thread action threw: ", action);
    }
}

// The banner's placement falls under Other, since its answers come through the callbacks set in
// LoadBanner. If both full-screen placements had the same id, Interstitial would win.
AdManager::Kind AdManager::KindOf(const std::string& placementId) const
{
    if (placementId == interstitialPlacement) {
        return Kind::Interstitial;
    }
    if (placementId == rewardedPlacement) {
        return Kind::Rewarded;
    }
    return Kind::Other;
}

// ---------------------------------------------------------------------------------------------
// Network listeners: queue what changes state, log the rest where it arrives

void AdManager::OnInitializationComplete()
{
    OnMainThread([this] { HandleInitialized(); });
}

void AdManager::OnInitializationFailed(Platform::Ads::InitializationError error, const std::string& message)
{
    // The message is captured by value because the action runs later, when the network's string
    // may be gone. The other queued listeners copy their placement ids for the same reason.
    OnMainThread([this, error, message] {
        _isInitialized = false;
        Engine::Log::Error(std::string("[Ads] ") + AdsConfiguration::ServiceName + " init failed: ["
                           + Platform::Ads::NameOf(error) + "] " + message);
    });
}

void AdManager::OnAdLoaded(const std::string& placementId)
{
    OnMainThread([this, placementId] { HandleLoaded(placementId); });
}

void AdManager::OnAdFailedToLoad(const std::string& placementId, Platform::Ads::LoadError error, const std::string& message)
{
    OnMainThread([this, placementId, error, message] { HandleLoadFailed(placementId, error, message); });
}

void AdManager::OnAdShowFailure(const std::string& placementId, Platform::Ads::ShowError error, const std::string& message)
{
    OnMainThread([this, placementId, error, message] { HandleShowFailure(placementId, error, message); });
}

void AdManager::OnAdShowStart(const std::string& placementId)
{
    // Logged on the network's thread. That is fine for a line that reads no member, but anything
    // that touches state has to go through OnMainThread.
    Engine::Log::Info("[Ads] Show start: " + placementId);
}

void AdManager::OnAdShowClick(const std::string& placementId)
{
    Engine::Log::Info("[Ads] Click: " + placementId);
}

void AdManager::OnAdShowComplete(const std::string& placementId, Platform::Ads::ShowCompletionState state)
{
    OnMainThread([this, placementId, state] { HandleShowComplete(placementId, state); });
}

// ---------------------------------------------------------------------------------------------
// Handed-off answers, on the main thread

void AdManager::HandleInitialized()
{
    // Set before the loads, so a show or retry that follows sees a started network even if one of
    // these loads fails.
    _isInitialized = true;
    Engine::Log::Info(std::string("[Ads] ") + AdsConfiguration::ServiceName + " initialized OK · preloading placements");
    LoadInterstitial();
    LoadRewarded();
    LoadBanner();
}

// Readiness is set here and nowhere else; the load methods only clear it.
void AdManager::HandleLoaded(const std::string& placementId)
{
    switch (KindOf(placementId)) {
    case Kind::Interstitial:
        _isInterstitialReady = true;
        Engine::Log::Info("[Ads] Interstitial loaded");
        break;
    case Kind::Rewarded:
        _isRewardedReady = true;
        Engine::Log::Info("[Ads] Rewarded loaded");
        break;
    case Kind::Other: break;
    }
}

// No new load is started from here, so a network without ads is not asked in a tight loop. The
// next try comes from a Show or Retry call, or from the end of a show.
void AdManager::HandleLoadFailed(const std::string& placementId, Platform::Ads::LoadError error, const std::string& message)
{
    Engine::Log::Warning(std::string("[Ads] Load failed [") + Platform::Ads::NameOf(error) + "] " + placementId + ": " + message);
    switch (KindOf(placementId)) {
    case Kind::Interstitial: _isInterstitialReady = false; break;
    case Kind::Rewarded: _isRewardedReady = false; break;
    case Kind::Other: break;
    }
}

// A failed show ends like a finished one: the waiting caller is answered, with false for a
// rewarded video, and a fresh load begins.
void AdManager::HandleShowFailure(const std::string& placementId, Platform::Ads::ShowError error, const std::string& message)
{
    Engine::Log::Warning(std::string("[Ads] Show failure [") + Platform::Ads::NameOf(error) + "] " + placementId + ": " + message);
    switch (KindOf(placementId)) {
    case Kind::Interstitial: EndInterstitial("[Ads] Interstitial fail callback threw: "); break;
    case Kind::Rewarded: EndRewarded(false, "[Ads] Rewarded fail callback threw: "); break;
    case Kind::Other: break;
    }
}

void AdManager::HandleShowComplete(const std::string& placementId, Platform::Ads::ShowCompletionState state)
{
    const char* stateName = Platform::Ads::NameOf(state);
    Engine::Log::Info(std::string("[Ads] Show complete [") + stateName + "] " + placementId);
    switch (KindOf(placementId)) {
    case Kind::Interstitial:
        // An interstitial counts as a view in whatever state it ended, while a rewarded video
        // counts only when completed.
        Backend::AttributionEvents::AdView("interstitial");
        EndInterstitial("[Ads] Interstitial close callback threw: ");
        break;
    case Kind::Rewarded: {
        // The sole place where a reward can become true. A skipped video, or one that ended in any
        // state but Completed, gives false.
        const bool earned = state == Platform::Ads::ShowCompletionState::Completed;
        if (earned) {
            Backend::AttributionEvents::AdView("rewarded_video");
            Engine::Log::Info("[Ads] Rewarded reward earned (COMPLETED)");
        } else {
            Engine::Log::Info(std::string("[Ads] Rewarded NOT earned (") + stateName + ") — no reward granted");
        }
        EndRewarded(earned, "[Ads] Rewarded complete callback threw: ");
        break;
    }
    case Kind::Other: break;
    }
}

// False when the request threw, which ends the show at once.
bool AdManager::RequestShow(const std::string& placementId, const char* faultPrefix)
{
    try {
        AdNetwork::Show(placementId, this);
        return true;
    } catch (...) {
        Engine::Log::Error(faultPrefix + Engine::Log::MessageOf(std::current_exception()));
        return false;
    }
}

// The flag is cleared and the callback taken before it runs; the next load starts after it returns.
// Without a fault prefix, what the callback throws is dropped.
void AdManager::EndInterstitial(const char* callbackFault)
{
    _isInterstitialReady = false;
    if (Closed closed = Take(_interstitialCallback)) {
        Guarded(Engine::LogLevel::Error, callbackFault, closed);
    }
    // Loading after the callback means that a show requested inside it finds the ready flag false
    // and is answered at once as not ready.
    LoadInterstitial();
}

void AdManager::EndRewarded(bool earned, const char* callbackFault)
{
    _isRewardedReady = false;
    if (RewardedDone done = Take(_rewardedCallback)) {
        Guarded(Engine::LogLevel::Error, callbackFault, [&] { done(earned); });
    }
    LoadRewarded();
}

// ---------------------------------------------------------------------------------------------
// Interstitial and rewarded video

void AdManager::LoadInterstitial()
{
    _isInterstitialReady = false;
    Guarded(Engine::LogLevel::Warning, "[Ads] Interstitial Load threw: ",
            [this] { AdNetwork::Load(interstitialPlacement, this); });
}

void AdManager::LoadRewarded()
{
    _isRewardedReady = false;
    Guarded(Engine::LogLevel::Warning, "[Ads] Rewarded Load threw: ", [this] { AdNetwork::Load(rewardedPlacement, this); });
}

void AdManager::ShowInterstitial(Closed onClosed)
{
    // Nothing is stored on this path: the callback runs before the method returns, and a load is
    // started for the next attempt if the network is up.
    if (!_isInitialized || !_isInterstitialReady) {
        Engine::Log::Info(Engine::TextFormat::Format("[Ads] Interstitial not ready · init={0} · ready={1}", _isInitialized,
                                                     _isInterstitialReady));
        if (_isInitialized) {
            LoadInterstitial();
        }
        if (onClosed) {
            Guarded(Engine::LogLevel::Error, "[Ads] Interstitial onClosed threw: ", onClosed);
        }
        return;
    }
    // A caller whose callback is replaced would otherwise wait for ever: it is answered first.
    Closed replaced = std::exchange(_interstitialCallback, std::move(onClosed));
    if (replaced) {
        Guarded(Engine::LogLevel::Error, "[Ads] Interstitial replaced callback threw: ", replaced);
    }
    if (!RequestShow(interstitialPlacement, "[Ads] Interstitial Show threw: ")) {
        // RequestShow has already logged the fault. The null prefix also means that whatever the
        // callback throws here is dropped without a log line.
        EndInterstitial(nullptr);
    }
}

void AdManager::ShowRewardedVideo(RewardedDone onComplete)
{
    // Stored before the ready check, unlike in ShowInterstitial, so an earlier caller still
    // waiting gets its false on both paths. When no video is ready, the new callback is taken back
    // out below and answered too.
    RewardedDone replaced = std::exchange(_rewardedCallback, std::move(onComplete));
    if (replaced) {
        Guarded(Engine::LogLevel::Error, "[Ads] Rewarded replaced callback threw: ", [&] { replaced(false); });
    }
    if (!_isInitialized || !_isRewardedReady) {
        Engine::Log::Warning(Engine::TextFormat::Format(
            "[Ads] Rewarded not ready · init={0} · ready={1} — kicking fresh load + invoking callback false", _isInitialized,
            _isRewardedReady));
        if (_isInitialized) {
            LoadRewarded();
        }
        if (RewardedDone done = Take(_rewardedCallback)) {
            Guarded(Engine::LogLevel::Error, "[Ads] Rewarded onComplete threw: ", [&] { done(false); });
        }
        return;
    }
    if (!RequestShow(rewardedPlacement, "[Ads] Rewarded Show threw: ")) {
        EndRewarded(false, nullptr);
    }
}

// Does nothing while an ad is ready, because LoadInterstitial would clear the flag and make a
// loaded ad unusable until the next answer.
void AdManager::RetryLoadInterstitial()
{
    if (!_isInitialized || _isInterstitialReady) {
        return;
    }
    Engine::Log::Info("[Ads] RetryLoadInterstitial · firing fresh Load()");
    LoadInterstitial();
}

// Same rule as for the interstitial: a video that is already loaded is kept.
void AdManager::RetryLoadRewarded()
{
    if (!_isInitialized || _isRewardedReady) {
        return;
    }
    Engine::Log::Info("[Ads] RetryLoadRewarded · firing fresh Load()");
    LoadRewarded();
}

// ---------------------------------------------------------------------------------------------
// Banner

// Unguarded: a throw here leaves the drain's log line, and the two loads started before it stand.
void AdManager::LoadBanner()
{
    _isBannerLoaded = false;
    AdNetwork::SetBannerPosition(Platform::Ads::BannerPosition::BottomCenter);
    Platform::Ads::BannerLoadOptions options;
    // The network may call this on its own thread, so the outer lambda just queues the inner one,
    // which does the work during the drain.
    options.loadCallback = [this] {
        OnMainThread([this] {
            _isBannerLoaded = true;
            Engine::Log::Info("[Ads] Banner loaded");
            // Read when the action runs and not when the load began, so a HideBanner made in
            // between keeps the banner off. _bannerVisible starts true, so the first banner
            // appears without a ShowBanner call.
            if (autoShowBanner && _bannerVisible) {
                ShowBannerInternal();
            }
        });
    };
    options.errorCallback = [this](const std::string& message) {
        OnMainThread([this, message] {
            _isBannerLoaded = false;
            Engine::Log::Warning("[Ads] Banner load failed: " + message);
        });
    };
    AdNetwork::LoadBanner(bannerPlacement, std::move(options));
}

void AdManager::ShowBanner()
{
    // The wish is recorded even before the network is up; the load callback acts on it later if
    // autoShowBanner is set.
    _bannerVisible = true;
    if (!_isInitialized) {
        Engine::Log::Info("[Ads] ShowBanner: SDK not initialized yet");
        return;
    }
    ShowBannerInternal();
}

// The display callbacks hold no state and run where the network calls them.
void AdManager::ShowBannerInternal()
{
    // The options are built once and kept in the member, so repeated shows reuse the same
    // callbacks.
    if (!_bannerDisplay) {
        Platform::Ads::BannerOptions display;
        display.clickCallback = [] { Engine::Log::Info("[Ads] Banner clicked"); };
        display.hideCallback = [] { Engine::Log::Info("[Ads] Banner hidden"); };
        display.showCallback = [] {
            Engine::Log::Info("[Ads] Banner shown");
            Backend::AttributionEvents::AdView("banner");
        };
        _bannerDisplay = std::move(display);
    }
    Guarded(Engine::LogLevel::Warning, "[Ads] Banner.Show threw: ",
            [this] { AdNetwork::ShowBanner(bannerPlacement, *_bannerDisplay); });
}

void AdManager::HideBanner()
{
    // Cleared first, so a banner that is still loading does not appear when it arrives. With no
    // prefix, a throw from the network is dropped silently.
    _bannerVisible = false;
    Guarded(Engine::LogLevel::Warning, nullptr, [] { AdNetwork::HideBanner(false); });
}

} // namespace Kelvaro::Effects
