/*
 * Puts a full-screen ad card on its own overlay canvas and counts it down to its end. Open stores
 * the spec and the remaining time before Build, which reads both for the badge and the first
 * count. Running out of time and closing early both lead to End, which destroys the object and
 * reports the result once.
 */
#include "Platform/Ads/AdScreen.h"

#include "Engine/Loop/Time.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Platform/Overlay/OverlayCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform::Ads {

using Overlay::OverlayCanvas;

namespace {

constexpr Engine::Color Backdrop{0.05f, 0.03f, 0.12f, 0.96f};
constexpr Engine::Color CardFace{0.19f, 0.11f, 0.36f, 1.0f};
constexpr Engine::Color CountTile{0.10f, 0.05f, 0.22f, 1.0f};
constexpr Engine::Color CloseFace{0.86f, 0.27f, 0.38f, 1.0f};

} // namespace

Engine::Ref<AdScreen> AdScreen::Open(Spec spec)
{
    Engine::Ref<Engine::Canvas> canvas = OverlayCanvas::Create(ObjectName, OverlayCanvas::ScreenSortingOrder);
    Engine::Ref<AdScreen> screen = canvas->GetGameObject()->AddComponent<AdScreen>();
    screen->_spec = std::move(spec);
    // A negative length becomes 0, and such an ad ends at its first Update.
    screen->_secondsLeft = std::max(0.0f, screen->_spec.seconds);
    screen->Build();
    return screen;
}

void AdScreen::Build()
{
    const Engine::Ref<Engine::Transform> root = GetTransform();
    OverlayCanvas::AddBackdrop("Backdrop", root, Backdrop);

    // The rim is 16 units larger than the card each way, which leaves a gold border of 8 on every
    // side.
    Engine::Ref<Engine::Image> rim = OverlayCanvas::AddBox("CardRim", root, OverlayCanvas::Centre, {0.0f, -60.0f}, {856.0f, 1116.0f}, OverlayCanvas::Gold);
    Engine::Ref<AdScreen> self = this;
    Engine::Ref<Engine::Image> card = OverlayCanvas::AddBox("Card", rim->GetTransform(), OverlayCanvas::Centre, {}, {840.0f, 1100.0f}, CardFace);
    // The handler holds a ref and tests it, so a tap that arrives after the screen is gone does
    // nothing.
    OverlayCanvas::MakeTappable(card, [self] {
        if (self && self->_spec.onClicked) {
            self->_spec.onClicked();
        }
    });
    const Engine::Ref<Engine::Transform> face = card->GetTransform();

    const std::string badge = (_spec.testMode ? "TEST AD · " : "SPONSORED · ") + _spec.placementId;
    OverlayCanvas::AddLabel("Badge", face, OverlayCanvas::Top, {0.0f, -40.0f}, {760.0f, 60.0f}, badge, 34, OverlayCanvas::Pale);
    OverlayCanvas::AddLabel("Title", face, OverlayCanvas::Top, {0.0f, -120.0f}, {760.0f, 300.0f}, "AD", 250, OverlayCanvas::Gold);
    OverlayCanvas::AddLabel("Caption", face, OverlayCanvas::Top, {0.0f, -430.0f}, {760.0f, 70.0f}, "Watch to the end, or close to skip", 40,
                       Engine::Color::White());

    Engine::Ref<Engine::Image> tile = OverlayCanvas::AddBox("CountTile", face, OverlayCanvas::Centre, {0.0f, -110.0f}, {240.0f, 240.0f}, CountTile);
    _count = OverlayCanvas::AddLabel("Count", tile->GetTransform(), OverlayCanvas::Centre, {}, {240.0f, 240.0f}, "", 130, Engine::Color::White());
    // Fills the label, created empty just above, so the count is there before the first Update.
    ShowCount();

    OverlayCanvas::AddButton("Close", face, OverlayCanvas::Bottom, {0.0f, 60.0f}, {560.0f, 140.0f}, CloseFace, "CLOSE AD  ✕", 54, [self] {
        if (self) {
            self->Close();
        }
    });
}

void AdScreen::ShowCount()
{
    if (_count) {
        // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time is over.
        _count->text = std::to_string(static_cast<int>(std::ceil(_secondsLeft)));
    }
}

void AdScreen::Update()
{
    if (_ended) {
        return;
    }
    _secondsLeft = std::max(0.0f, _secondsLeft - Engine::Time::UnscaledDeltaTime());
    ShowCount();
    if (_secondsLeft <= 0.0f) {
        End(_spec.endState);
    }
}

void AdScreen::Close()
{
    End(ShowCompletionState::Skipped);
}

void AdScreen::End(ShowCompletionState state)
{
    if (_ended) {
        return;
    }
    // Set before the object is destroyed and the end reported, so a Close in the same frame as the
    // time-out, or from within onEnded, cannot report a second end.
    _ended = true;
    Engine::Object::Destroy(GetGameObject());
    if (_spec.onEnded) {
        _spec.onEnded(state);
    }
}

} // namespace Platform::Ads
