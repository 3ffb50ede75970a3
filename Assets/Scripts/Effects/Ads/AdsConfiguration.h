#pragma once

namespace Kelvaro::Effects {

// The advertising accounts of this build, in one place. These are placeholders: the simulated network
// accepts any seven-digit game id, and the offerwall key is never sent anywhere.
class AdsConfiguration {
public:
    static constexpr const char* ServiceName = "Ad network";
    static constexpr const char* AndroidGameId = "1000001";
    static constexpr const char* IosGameId = "1000002";
    static constexpr const char* BannerPlacement = "new_banner_ads";
    static constexpr const char* InterstitialPlacement = "new_interstitial";
    static constexpr const char* RewardedPlacement = "new_rewarded_ad";
    // Public offerwall client key (not a secret): 60 letters and digits.
    static constexpr const char* OfferwallSdkKey = "KelvaroPlaceholderOfferwallKey000000000000000000000000000000";
};

} // namespace Kelvaro::Effects
