#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Platform/Ads/BannerPosition.h"

#include <functional>
#include <string>

namespace Platform::Ads {

// The banner on screen: a strip at the bottom (or top) centre, above the game but below a shown ad.
// A tap on it is a click.
class BannerStrip : public Engine::Component {
public:
    static constexpr const char* ObjectName = "AdNetwork_Banner";
    static constexpr float Width = 960.0f;
    static constexpr float Height = 150.0f;

    static Engine::Ref<BannerStrip> Open(const std::string& placementId, BannerPosition position, bool testMode,
                                         std::function<void()> onClicked);

    BannerPosition Position() const { return _position; }

private:
    BannerPosition _position = BannerPosition::BottomCenter;
};

} // namespace Platform::Ads
