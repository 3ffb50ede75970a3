#pragma once

#include "Effects/Ads/AdsConfiguration.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"
#include "Platform/Ads/BannerOptions.h"
#include "Platform/Ads/IInitializationListener.h"
#include "Platform/Ads/ILoadListener.h"
#include "Platform/Ads/IShowListener.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace Kelvaro::Effects {

// The one owner of the ad network, on "AdManager_Auto" for the whole run. It starts the network in
// test mode, preloads the interstitial, the rewarded video and the banner, and answers every Show
// through its callback, once, on the main thread. The network calls back on its own thread; every
// answer that changes state is queued under a lock and run by the per-frame drain. Every log line
// begins with "[Ads]".
class AdManager : public Engine::Component,
                  public Platform::Ads::IInitializationListener,
                  public Platform::Ads::ILoadListener,
                  public Platform::Ads::IShowListener {
public:
    using Closed = std::function<void()>;
    using RewardedDone = std::function<void(bool rewardEarned)>;

    static constexpr const char* ObjectName = "AdManager_Auto";
    // There is no live inventory behind this build: the network always runs in test mode.
    static constexpr bool ForceTestMode = true;

    // --- Set in the scene ---
    std::string androidGameId = AdsConfiguration::AndroidGameId;
    std::string iosGameId = AdsConfiguration::IosGameId;
    std::string bannerPlacement = AdsConfiguration::BannerPlacement;
    std::string interstitialPlacement = AdsConfiguration::InterstitialPlacement;
    std::string rewardedPlacement = AdsConfiguration::RewardedPlacement;
    // Force test mode regardless of build type. Use only for QA — production builds keep this false.
    bool testMode = false;
    // Show the banner as soon as it loads, while a caller wants it.
    bool autoShowBanner = true;

    static Engine::Ref<AdManager> Instance();
    // Start-up hook, before the first scene loads: the manager, kept across scenes.
    static void AutoBootstrap();

    bool IsInitialized() const { return _isInitialized; }
    bool IsInterstitialReady() const { return _isInterstitialReady; }
    bool IsRewardedReady() const { return _isRewardedReady; }
    bool IsBannerLoaded() const { return _isBannerLoaded; }

    // onClosed runs once, on the main thread, when the ad has ended or could not be shown; at once
    // when none is ready.
    void ShowInterstitial(Closed onClosed);
    void RetryLoadInterstitial();
    // onComplete runs once, on the main thread, with true only for a video watched to its end; with
    // false at once when none is ready.
    void ShowRewardedVideo(RewardedDone onComplete);
    void RetryLoadRewarded();

    void ShowBanner();
    void HideBanner();

    // Network listeners: any thread.
    void OnInitializationComplete() override;
    void OnInitializationFailed(Platform::Ads::InitializationError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, Platform::Ads::LoadError error,
                          const std::string& message) override;
    void OnAdShowFailure(const std::string& placementId, Platform::Ads::ShowError error,
                         const std::string& message) override;
    void OnAdShowStart(const std::string& placementId) override;
    void OnAdShowClick(const std::string& placementId) override;
    void OnAdShowComplete(const std::string& placementId, Platform::Ads::ShowCompletionState state) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Kind { Interstitial, Rewarded, Other };

    static Engine::SingletonSlot<AdManager> _instance;

    void InitializeNetwork();
    // Any thread.
    void OnMainThread(std::function<void()> action);
    void DrainMainThreadQueue();
    Kind KindOf(const std::string& placementId) const;

    void HandleInitialized();
    void HandleLoaded(const std::string& placementId);
    void HandleLoadFailed(const std::string& placementId, Platform::Ads::LoadError error, const std::string& message);
    void HandleShowFailure(const std::string& placementId, Platform::Ads::ShowError error, const std::string& message);
    void HandleShowComplete(const std::string& placementId, Platform::Ads::ShowCompletionState state);
    bool RequestShow(const std::string& placementId, const char* faultPrefix);
    void EndInterstitial(const char* callbackFault);
    void EndRewarded(bool earned, const char* callbackFault);

    void LoadInterstitial();
    void LoadRewarded();
    void LoadBanner();
    void ShowBannerInternal();

    bool _isInitialized = false;
    bool _isInterstitialReady = false;
    bool _isRewardedReady = false;
    bool _isBannerLoaded = false;
    Closed _interstitialCallback;
    RewardedDone _rewardedCallback;
    bool _bannerVisible = true;
    std::optional<Platform::Ads::BannerOptions> _bannerDisplay;
    std::deque<std::function<void()>> _mainThreadQueue;
    std::mutex _mainThreadLock;
};

} // namespace Kelvaro::Effects
