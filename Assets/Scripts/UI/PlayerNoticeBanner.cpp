/*
 * Asks for a waiting notice on each update and builds a fresh overlay for the text it gets. The
 * reference to that overlay is the only gate: while it is set no further notice is taken, and once
 * a tap has destroyed the overlay a later update can take the next.
 */
#include "UI/PlayerNoticeBanner.h"

#include "Engine/Loop/PlayerNotices.h"
#include "Engine/Objects/Object.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Platform/Overlay/OverlayCanvas.h"

namespace Kelvaro::UI {

namespace {

using Platform::Overlay::OverlayCanvas;

constexpr Engine::Vector2 PanelSize{1000.0f, 300.0f};
constexpr Engine::Color PanelColor{0.45f, 0.05f, 0.08f, 0.95f};
constexpr int FontSize = 34;

} // namespace

Engine::SingletonSlot<PlayerNoticeBanner> PlayerNoticeBanner::_instance;

void PlayerNoticeBanner::AutoBootstrap() { _instance.CreatePersistent(ObjectName); }

void PlayerNoticeBanner::Awake() { _instance.ClaimPersistent(*this); }

void PlayerNoticeBanner::Update()
{
    if (_shown) {
        return;
    }
    if (const std::optional<std::string> text = Engine::PlayerNotices::Take()) {
        Show(*text);
    }
}

void PlayerNoticeBanner::Show(const std::string& text)
{
    const Engine::Ref<Engine::Canvas> canvas = OverlayCanvas::Create(NoticeObjectName, SortingOrder);
    const Engine::Ref<Engine::Image> panel =
        OverlayCanvas::AddBox("Panel", canvas->GetTransform(), OverlayCanvas::Top, {0.0f, -40.0f}, PanelSize, PanelColor);
    // The text box is 1000 - 60 = 940 by 300 - 40 = 260, so wrapped lines keep clear of the
    // panel's edges.
    const Engine::Ref<Engine::Text> label = OverlayCanvas::AddLabel("Message", panel->GetTransform(), OverlayCanvas::Centre, {0.0f, 0.0f},
        PanelSize - Engine::Vector2{60.0f, 40.0f}, text + " Tap to close.", FontSize, OverlayCanvas::Pale);
    label->horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
    const Engine::Ref<Engine::GameObject> notice = canvas->GetGameObject();
    // The handler keeps its own copy of the reference, since the local is gone by the time of the
    // tap.
    OverlayCanvas::MakeTappable(panel, [notice] {
        if (notice) {
            Engine::Object::Destroy(notice);
        }
    });
    _shown = notice;
}

} // namespace Kelvaro::UI
