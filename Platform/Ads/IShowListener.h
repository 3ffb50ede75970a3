#pragma once

#include "Platform/Ads/ShowCompletionState.h"
#include "Platform/Ads/ShowError.h"

#include <string>

namespace Platform::Ads {

// Told, on the ad thread, what a shown ad does: a start, any number of clicks, then exactly one of
// a completion or a failure.
class IShowListener {
public:
    virtual ~IShowListener() = default;
    virtual void OnAdShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
    virtual void OnAdShowStart(const std::string& placementId) = 0;
    virtual void OnAdShowClick(const std::string& placementId) = 0;
    virtual void OnAdShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

} // namespace Platform::Ads
