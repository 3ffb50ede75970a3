#pragma once

namespace Platform::Ads {

// Where the banner strip sits on the screen.
enum class BannerPosition { BottomCenter, TopCenter };

} // namespace Platform::Ads
