#include "Effects/Ads/AdManager.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Log.h"

namespace Kelvaro::Effects {

Engine::SingletonSlot<AdManager> AdManager::_instance;

Engine::Ref<AdManager> AdManager::Instance()
{
    return _instance.Get();
}

void AdManager::Awake()
{
    if (!_instance.Claim(*this)) {
        return;
    }
}

// The ad network is never initialised before the ad layer exists, so the banner only waits.
void AdManager::ShowBanner()
{
    _bannerWanted = true;
    if (!_initialized) {
        Engine::Log::Info("[Ads] ShowBanner: SDK not initialized yet");
    }
}

void AdManager::HideBanner()
{
    _bannerWanted = false;
}

bool AdManager::IsRewardedReady() const
{
    return false;
}

// Nothing is ever loaded yet: the video counts as not earned at once.
void AdManager::ShowRewardedVideo(RewardedDone onComplete)
{
    if (onComplete) {
        onComplete(false);
    }
}

bool AdManager::IsInterstitialReady() const
{
    return false;
}

// Nothing is ever loaded yet: the ad counts as closed at once.
void AdManager::ShowInterstitial(std::function<void()> onClosed)
{
    Engine::Log::Info("[Ads] ShowInterstitial: not ready");
    if (onClosed) {
        onClosed();
    }
}

} // namespace Kelvaro::Effects
