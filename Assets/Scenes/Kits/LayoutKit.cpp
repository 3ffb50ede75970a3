/*
 * Builds the interface objects of the scene layouts from a few layered helpers. The lowest ones
 * create a single object under a parent, panels add a rounded sprite and a fixed place, and
 * plates, badges, buttons and modals are stacks of panels and labels made from the outermost piece
 * inwards. The kit keeps no state: what it makes hangs in the object tree, and callers go on
 * through the returned reference. Rectangles follow one convention throughout, with y pointing up
 * and anchors given as fractions of the parent.
 */
#include "Scenes/Kits/LayoutKit.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "UI/GeneratedSprites.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Kelvaro::Scenes {

// Sets no anchors or size, so the caller places the rectangle afterwards, as MakeBackdrop does
// with StretchOver.
Engine::Ref<Engine::RectTransform> LayoutKit::MakeRect(const std::string& name, const Engine::Ref<Engine::Transform>& parent)
{
    Engine::Ref<Engine::RectTransform> rect = Engine::GameObject::Create(name)->AddComponent<Engine::RectTransform>();
    rect->SetParent(parent, false);
    return rect;
}

void LayoutKit::Pin(const Engine::Ref<Engine::RectTransform>& rect, Engine::Vector2 anchor, Engine::Vector2 position,
                    Engine::Vector2 size)
{
    // With both anchors on one point the rectangle does not stretch with its parent, and the size
    // delta is its whole size. Because the pivot is that same point, the position is the gap
    // between matching corners: TopRight with {-10, -10} leaves 10 free at the top and at the
    // right.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
}

void LayoutKit::StretchOver(const Engine::Ref<Engine::RectTransform>& rect, float inset)
{
    // The offsets are measured from the two opposite corners, so the upper one is negated to point
    // inwards. An inset of 10 in a parent of 200 by 100 leaves 180 by 80.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
}

void LayoutKit::Band(const Engine::Ref<Engine::RectTransform>& rect, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax)
{
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    // Zero offsets put the edges exactly on the anchors, so the band keeps its share of the parent
    // at every size. From 0.25 to 0.5 of a parent 800 high, it covers 200 to 400.
    rect->SetOffsetMin({});
    rect->SetOffsetMax({});
}

// Opaque bands: plain fills are the cheapest thing a frame draws.
void LayoutKit::MakeBackdrop(const Engine::Ref<Engine::Transform>& canvas)
{
    constexpr int Bands = 24;
    constexpr Engine::Color Bottom{0.05f, 0.03f, 0.11f, 1.0f};
    constexpr Engine::Color Top{0.17f, 0.08f, 0.30f, 1.0f};
    Engine::Ref<Engine::RectTransform> backdrop = MakeRect("Backdrop", canvas);
    StretchOver(backdrop);
    for (int band = 0; band < Bands; ++band) {
        // The cast keeps this from being an integer division, which would give 0 for every band.
        // One band's upper edge is computed as the next one's lower edge, so no gap opens between
        // them.
        const float from = static_cast<float>(band) / Bands;
        const float to = static_cast<float>(band + 1) / Bands;
        // Squaring keeps the lower part of the screen dark: band 12 starts halfway up but is only
        // a quarter of the way to the top colour. The last band reaches about 0.92 of the way.
        Engine::Ref<Engine::Image> strip =
            MakeImage("Band" + std::to_string(band), backdrop, nullptr, Engine::Color::Lerp(Bottom, Top, from * from));
        Band(strip->GetRectTransform(), {0.0f, from}, {1.0f, to});
    }
}

Engine::Ref<Engine::RectTransform> LayoutKit::MakeModal(const std::string& name, const Engine::Ref<Engine::Transform>& root,
                                                        Engine::Vector2 size)
{
    constexpr float RimWidth = 5.0f;
    constexpr float Radius = 56.0f;
    // The backing catches the pointer over the whole screen; the rim and face keep the default and
    // do not. ModalRoot relies on the nesting built here: backing, then Panel, then Face.
    Engine::Ref<Engine::Image> backing = MakeImage(name, root, nullptr, ModalBacking, true);
    StretchOver(backing->GetRectTransform());
    Engine::Ref<Engine::Image> rim = MakePanel("Panel", backing->GetTransform(), Centre, {0.0f, 0.0f}, size, Radius, ModalRim);
    rim->GetRectTransform()->SetPivot(Centre);
    // The rim shows on both sides, hence twice its width: a modal of 600 by 400 gets a face of 590
    // by 390.
    const Engine::Vector2 faceSize{size.x - 2.0f * RimWidth, size.y - 2.0f * RimWidth};
    // The face's radius is 56 - 5 + 1 = 52, one more than an exactly parallel curve would need, so
    // the rim is slightly thicker at the corners.
    Engine::Ref<Engine::Image> face =
        MakePanel("Face", rim->GetTransform(), Centre, {0.0f, 0.0f}, faceSize, Radius - RimWidth + 1.0f, ModalFace);
    face->GetRectTransform()->SetPivot(Centre);
    return face->GetRectTransform();
}

Engine::Ref<Engine::GameObject> LayoutKit::ModalRoot(const Engine::Ref<Engine::RectTransform>& face)
{
    // Climbs from Face to Panel to the backing. It holds only for a face returned by MakeModal,
    // and must change along with any level added there.
    return face->Parent()->Parent()->GetGameObject();
}

// A null sprite gives a plain fill. Position and size are left to the caller.
Engine::Ref<Engine::Image> LayoutKit::MakeImage(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                std::shared_ptr<const Engine::Sprite> sprite, Engine::Color color,
                                                bool catchesPointer)
{
    Engine::Ref<Engine::Image> image = Engine::GameObject::Create(name)->AddComponent<Engine::Image>();
    image->GetTransform()->SetParent(parent, false);
    // A bordered sprite (a rounded panel's) is drawn in nine pieces, so one small picture fits every size.
    image->type = sprite && !sprite->Border().IsZero() ? Engine::ImageType::Sliced : Engine::ImageType::Simple;
    // Moved only after the type is chosen: moving the sprite empties the parameter, and the border
    // test above would then find nothing and pick Simple.
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = catchesPointer;
    return image;
}

Engine::Ref<Engine::Image> LayoutKit::MakePanel(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                                float radius, Engine::Color color, bool catchesPointer)
{
    // The size goes to the sprite as well as to the rectangle, so the rounding is made for the
    // panel's real dimensions.
    Engine::Ref<Engine::Image> panel =
        MakeImage(name, parent, UI::GeneratedSprites::RoundedPanel(size, radius), color, catchesPointer);
    Pin(panel->GetRectTransform(), anchor, position, size);
    return panel;
}

Engine::Ref<Engine::Image> LayoutKit::MakePlate(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size)
{
    // A radius of half the height makes the ends semicircles. A plate of 300 by 60 has a rim
    // radius of 30 and a face of 296 by 56 with radius 28, which leaves an even rim of 2 all
    // round.
    Engine::Ref<Engine::Image> rim = MakePanel(name, parent, anchor, position, size, size.y * 0.5f, PlateRim);
    const Engine::Vector2 inner{size.x - 4.0f, size.y - 4.0f};
    MakePanel("Plate", rim->GetTransform(), Centre, {0.0f, 0.0f}, inner, inner.y * 0.5f, PlateFace);
    // The rim is returned, so what a caller adds to the plate becomes a sibling of the face rather
    // than its child.
    return rim;
}

LayoutKit::LabelledButton LayoutKit::MakeGlossyButton(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                      Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                                      Engine::Color face, const GlossStyle& gloss, const std::string& text,
                                                      Engine::Color ink, int fontSize)
{
    // The face is the only piece that catches the pointer; the shine and the label let it through,
    // so a tap on the caption still reaches the button.
    Engine::Ref<Engine::Image> image = MakePanel(name, parent, anchor, position, size, gloss.cornerRadius, face, true);
    const Engine::Vector2 shineSize{size.x - 2.0f * gloss.shineInset, size.y * 0.42f};
    // The drop is negated because y points up. The radius is capped at half the shine's height: on
    // a button 100 high the shine is 42 high, so its radius is at most 21.
    MakePanel("Shine", image->GetTransform(), TopCentre, {0.0f, -gloss.shineDrop}, shineSize,
              std::min(shineSize.y * 0.5f, gloss.cornerRadius), Engine::Color(1.0f, 1.0f, 1.0f, gloss.shineAlpha));
    LabelledButton made;
    made.label = MakeLabel("Label", image->GetTransform(), text, fontSize, ink);
    // A longer caption set later shrinks to stay inside the rounded ends.
    made.label->GetRectTransform()->SetOffsetMin({gloss.shineInset, 0.0f});
    made.label->GetRectTransform()->SetOffsetMax({-gloss.shineInset, 0.0f});
    // Integer division: a font size of 45 may shrink to 22.
    FitOnOneLine(made.label, fontSize / 2);
    made.button = image->GetGameObject()->AddComponent<Engine::Button>();
    made.button->targetGraphic = image;
    return made;
}

void LayoutKit::MakeBadge(const Engine::Ref<Engine::Transform>& plate, float size, const std::string& symbol,
                          Engine::Color color, Engine::Color ink)
{
    // The radius of half the size makes a circle, set 9 in from the plate's left end. The symbol's
    // size is cut to a whole number, so a badge of 50 gets a font size of 27.
    Engine::Ref<Engine::Image> badge = MakePanel("Badge", plate, MiddleLeft, {9.0f, 0.0f}, {size, size}, size * 0.5f, color);
    MakeLabel("Symbol", badge->GetTransform(), symbol, static_cast<int>(size * 0.55f), ink);
}

Engine::Ref<Engine::Text> LayoutKit::MakeLabel(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                               const std::string& text, int fontSize, Engine::Color color,
                                               Engine::TextAnchor alignment)
{
    Engine::Ref<Engine::Text> label = Engine::GameObject::Create(name)->AddComponent<Engine::Text>();
    label->GetTransform()->SetParent(parent, false);
    // Filling the parent lets the alignment alone place the text; callers that need margins move
    // the edges afterwards, as MakeGlossyButton does.
    StretchOver(label->GetRectTransform());
    label->text = text;
    StyleLabel(label, fontSize, color, alignment);
    return label;
}

// Changes only the look, not the text or the rectangle, so it can also restyle a label that
// already exists.
void LayoutKit::StyleLabel(const Engine::Ref<Engine::Text>& label, int fontSize, Engine::Color color,
                           Engine::TextAnchor alignment)
{
    label->fontSize = fontSize;
    label->fontStyle = Engine::FontStyle::Bold;
    label->alignment = alignment;
    label->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    label->color = color;
    label->raycastTarget = false;
}

void LayoutKit::FitOnOneLine(const Engine::Ref<Engine::Text>& label, int minSize)
{
    label->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = minSize;
    // The current font size becomes the upper limit, so the size must be set before this call.
    // Changing it later does not move the limit.
    label->resizeTextMaxSize = label->fontSize;
}

Engine::Ref<Engine::Outline> LayoutKit::AddOutline(const Engine::Ref<Engine::Text>& label, Engine::Color color, float distance)
{
    Engine::Ref<Engine::Outline> outline = label->GetGameObject()->AddComponent<Engine::Outline>();
    outline->effectColor = color;
    // The y part is negated, so a distance of 2 becomes {2, -2}: to the right and down.
    outline->effectDistance = {distance, -distance};
    return outline;
}

} // namespace Kelvaro::Scenes
