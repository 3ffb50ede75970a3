/*
 * Draws the share card from code as an overlay that is found again by its object name, so no
 * pointer to the sheet on show is kept here. Open closes a sheet found by that name, creates a
 * canvas, adds the component and builds the children. The button and a later Open both end in
 * Close.
 */
#include "Platform/Android/ShareSheet.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Object.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Platform/Overlay/OverlayCanvas.h"

namespace Platform::Android {

using Overlay::OverlayCanvas;

namespace {

constexpr Engine::Color Backdrop{0.0f, 0.0f, 0.0f, 0.62f};
constexpr Engine::Color SheetFace{0.13f, 0.08f, 0.26f, 1.0f};
constexpr Engine::Color TextWell{0.07f, 0.04f, 0.15f, 1.0f};
constexpr Engine::Color CloseFace{0.36f, 0.28f, 0.62f, 1.0f};

} // namespace

Engine::Ref<ShareSheet> ShareSheet::Current()
{
    const Engine::Ref<Engine::GameObject> shown = Engine::GameObject::Find(ObjectName);
    return shown ? shown->GetComponent<ShareSheet>() : Engine::Ref<ShareSheet>();
}

Engine::Ref<ShareSheet> ShareSheet::Open(const std::string& title, const std::string& text)
{
    if (const Engine::Ref<ShareSheet> shown = Current()) {
        shown->Close();
    }
    Engine::Ref<Engine::Canvas> canvas = OverlayCanvas::Create(ObjectName, OverlayCanvas::ScreenSortingOrder);
    Engine::Ref<ShareSheet> sheet = canvas->GetGameObject()->AddComponent<ShareSheet>();
    // Must be stored before Build, which reads _text for its label; the title is only passed
    // through.
    sheet->_text = text;
    sheet->Build(title);
    return sheet;
}

void ShareSheet::Build(const std::string& title)
{
    const Engine::Ref<Engine::Transform> root = GetTransform();
    OverlayCanvas::AddBackdrop("Backdrop", root, Backdrop);

    Engine::Ref<Engine::Image> sheet = OverlayCanvas::AddBox("Sheet", root, OverlayCanvas::Bottom, {0.0f, 0.0f}, {1080.0f, 1040.0f}, SheetFace);
    const Engine::Ref<Engine::Transform> face = sheet->GetTransform();
    OverlayCanvas::AddLabel("Title", face, OverlayCanvas::Top, {0.0f, -40.0f}, {960.0f, 80.0f}, title, 56, OverlayCanvas::Gold);

    // Offsets and heights go together: the title ends at 40 + 80 = 120, the well runs from 150 to
    // 750, and the label below it starts at 780. A taller well means moving that label too.
    Engine::Ref<Engine::Image> well = OverlayCanvas::AddBox("TextWell", face, OverlayCanvas::Top, {0.0f, -150.0f}, {960.0f, 600.0f}, TextWell);
    Engine::Ref<Engine::Text> shared = OverlayCanvas::AddLabel("SharedText", well->GetTransform(), OverlayCanvas::Centre, {}, {900.0f, 560.0f}, _text, 34,
                                                               OverlayCanvas::Pale);
    shared->fontStyle = Engine::FontStyle::Normal;
    shared->alignment = Engine::TextAnchor::UpperLeft;
    shared->horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
    // Tags in the shared text show as typed, so the card matches what is being shared.
    shared->supportRichText = false;

    OverlayCanvas::AddLabel("Copied", face, OverlayCanvas::Top, {0.0f, -780.0f}, {960.0f, 60.0f}, "Copied to the clipboard", 38, Engine::Color::White());

    // The handler keeps a Ref and tests it at the click, so a click that finds the sheet gone does
    // nothing.
    Engine::Ref<ShareSheet> self = this;
    OverlayCanvas::AddButton("Close", face, OverlayCanvas::Bottom, {0.0f, 50.0f}, {520.0f, 130.0f}, CloseFace, "CLOSE", 52, [self] {
        if (self) {
            self->Close();
        }
    });
}

// Destroys the whole object, not just this component, so the canvas and its children go with it.
void ShareSheet::Close() { Engine::Object::Destroy(GetGameObject()); }

} // namespace Platform::Android
