#pragma once

#include "Platform/Ads/InitializationError.h"

#include <string>

namespace Platform::Ads {

// Told, on the ad thread, how the network's start went; exactly one of the two per Initialize.
class IInitializationListener {
public:
    virtual ~IInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

} // namespace Platform::Ads
