#pragma once

#include "Platform/Ads/InitializationError.h"
#include "Platform/Ads/LoadError.h"
#include "Platform/Ads/ShowCompletionState.h"
#include "Platform/Ads/ShowError.h"

#include <optional>
#include <set>

namespace Platform::Ads {

// How the simulated network behaves. The defaults serve a test network that always fills; tests
// turn them to force every path. Times are unscaled engine seconds.
struct AdNetworkSettings {
    // The network's calls, for making one of them throw.
    enum class Call { Initialize, Load, Show, SetBannerPosition, LoadBanner, ShowBanner, HideBanner };

    bool supported = true;
    float initSeconds = 0.5f;
    float loadSeconds = 1.5f;
    // Length of a shown interstitial or rewarded video; closing it earlier skips it.
    float adSeconds = 5.0f;
    // Share of loads (banner included) that get an ad; the rest fail with NO_FILL.
    double fillRate = 1.0;
    std::optional<InitializationError> initFailure;
    std::optional<LoadError> loadFailure;
    std::optional<ShowError> showFailure;
    // What an ad that runs to its end reports.
    ShowCompletionState endState = ShowCompletionState::Completed;
    std::set<Call> throwingCalls;
};

} // namespace Platform::Ads
