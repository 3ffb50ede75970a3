#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"

#include <functional>

namespace Kelvaro::Effects {

// The persistent ad manager: banner and rewarded video.
class AdManager : public Engine::Component {
public:
    using RewardedDone = std::function<void(bool rewardEarned)>;

    static Engine::Ref<AdManager> Instance();

    void ShowBanner();
    void HideBanner();
    // Overridable, like the interstitial, so that a stand-in network can serve the rewarded video.
    virtual bool IsRewardedReady() const;
    // The callback is invoked at most once, on the main thread, with whether the reward was earned.
    virtual void ShowRewardedVideo(RewardedDone onComplete);
    // Overridable so that a stand-in network can serve the interstitial.
    virtual bool IsInterstitialReady() const;
    // onClosed is invoked exactly once, on the main thread, when the ad closes or cannot be shown.
    virtual void ShowInterstitial(std::function<void()> onClosed);

    bool BannerWanted() const { return _bannerWanted; }

protected:
    void Awake() override;

private:
    static Engine::SingletonSlot<AdManager> _instance;
    bool _initialized = false;
    bool _bannerWanted = false;
};

} // namespace Kelvaro::Effects
