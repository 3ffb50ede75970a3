/*
 * Builds the banner as a gold-rimmed strip on its own overlay canvas, with an "AD" tag and a
 * caption naming the placement. All the work happens in Open; the component itself only remembers
 * its position, and taps go straight to the handler passed in. Removing the strip is left to the
 * caller.
 */
#include "Platform/Ads/BannerStrip.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Platform/Overlay/OverlayCanvas.h"

#include <utility>

namespace Platform::Ads {

using Overlay::OverlayCanvas;

namespace {

constexpr Engine::Color StripFace{0.14f, 0.08f, 0.28f, 0.97f};
constexpr Engine::Vector2 Left{0.0f, 0.5f};
constexpr Engine::Vector2 Right{1.0f, 0.5f};

} // namespace

Engine::Ref<BannerStrip> BannerStrip::Open(const std::string& placementId, BannerPosition position, bool testMode,
                                           std::function<void()> onClicked)
{
    Engine::Ref<Engine::Canvas> canvas = OverlayCanvas::Create(ObjectName, OverlayCanvas::BannerSortingOrder);
    Engine::Ref<BannerStrip> strip = canvas->GetGameObject()->AddComponent<BannerStrip>();
    // Kept for Position() only; the layout below uses the argument.
    strip->_position = position;
    // Any position other than TopCenter puts the strip at the bottom.
    const bool top = position == BannerPosition::TopCenter;
    const Engine::Vector2 anchor{0.5f, top ? 1.0f : 0.0f};

    Engine::Ref<Engine::Image> rim = OverlayCanvas::AddBox("BannerRim", canvas->GetTransform(), anchor, {}, {Width, Height}, OverlayCanvas::Gold);
    Engine::Ref<Engine::Image> face =
        OverlayCanvas::AddBox("BannerFace", rim->GetTransform(), OverlayCanvas::Centre, {}, {Width - 8.0f, Height - 8.0f}, StripFace);
    OverlayCanvas::MakeTappable(face, std::move(onClicked));
    const Engine::Ref<Engine::Transform> inside = face->GetTransform();
    Engine::Ref<Engine::Image> tag = OverlayCanvas::AddBox("Tag", inside, Left, {24.0f, 0.0f}, {120.0f, 84.0f}, OverlayCanvas::Gold);
    OverlayCanvas::AddLabel("TagLabel", tag->GetTransform(), OverlayCanvas::Centre, {}, {120.0f, 84.0f}, "AD", 50, OverlayCanvas::Ink);
    const std::string caption = (testMode ? "Test banner · " : "Sponsored · ") + placementId;
    OverlayCanvas::AddLabel("Caption", inside, Right, {-40.0f, 0.0f}, {740.0f, 84.0f}, caption, 40, OverlayCanvas::Pale);
    return strip;
}

} // namespace Platform::Ads
