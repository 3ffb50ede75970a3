#pragma once

#include "Platform/Ads/LoadError.h"

#include <string>

namespace Platform::Ads {

// Told, on the ad thread, how a load went; exactly one of the two per Load.
class ILoadListener {
public:
    virtual ~ILoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
};

} // namespace Platform::Ads
