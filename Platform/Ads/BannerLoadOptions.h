#pragma once

#include <functional>
#include <string>

namespace Platform::Ads {

// What a banner load reports, on the ad thread: one of the two callbacks.
struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

} // namespace Platform::Ads
