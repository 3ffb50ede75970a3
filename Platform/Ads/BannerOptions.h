#pragma once

#include <functional>

namespace Platform::Ads {

// What a shown banner reports, on the ad thread, as it happens.
struct BannerOptions {
    std::function<void()> clickCallback;
    std::function<void()> hideCallback;
    std::function<void()> showCallback;
};

} // namespace Platform::Ads
