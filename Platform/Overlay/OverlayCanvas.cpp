/*
 * Builds overlay screens out of engine UI objects: a root canvas first, then boxes, labels and
 * buttons parented below it. Boxes and labels go through AddPlaced, which sets their rectangle and
 * leaves them deaf to taps; AddBackdrop and MakeTappable then switch taps on for the boxes that
 * need them. AddButton combines a box, a label and a tap handler. No state is kept here, so
 * callers hold on to the returned references for later changes.
 */
#include "Platform/Overlay/OverlayCanvas.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Object.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <utility>

namespace Platform::Overlay {

Engine::Ref<Engine::Canvas> OverlayCanvas::Create(const std::string& name, int sortingOrder)
{
    Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create(name);
    // Without this the canvas would go away with the scene that was loaded when it was created.
    Engine::Object::DontDestroyOnLoad(object);
    Engine::Ref<Engine::Canvas> canvas = object->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// Both anchors sit on one point, so the size delta is the rectangle's full size, and the pivot on
// that same point makes the position an offset between matching points. With Top, a position of
// {0, -40} puts the box's upper edge 40 units below the parent's upper edge; with Centre, {0, 0}
// centres it.
template <class Graphic>
Engine::Ref<Graphic> OverlayCanvas::AddPlaced(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                         Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size)
{
    Engine::Ref<Graphic> graphic = Engine::GameObject::Create(name)->AddComponent<Graphic>();
    graphic->GetTransform()->SetParent(parent, false);
    // Off by default, so that labels and plain boxes don't catch taps meant for a button or
    // backdrop.
    graphic->raycastTarget = false;
    const Engine::Ref<Engine::RectTransform> rect = graphic->GetRectTransform();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return graphic;
}

Engine::Ref<Engine::Image> OverlayCanvas::AddBox(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                            Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                            Engine::Color color)
{
    Engine::Ref<Engine::Image> box = AddPlaced<Engine::Image>(name, parent, anchor, position, size);
    box->color = color;
    return box;
}

Engine::Ref<Engine::Image> OverlayCanvas::AddBackdrop(const std::string& name, const Engine::Ref<Engine::Transform>& parent, Engine::Color color)
{
    // Starts as a box of zero size in the lower left corner. Moving only the upper anchor to {1,
    // 1} then stretches it over the parent, and the zero size delta adds no margin, so it follows
    // the parent's size.
    Engine::Ref<Engine::Image> backdrop = AddBox(name, parent, {0.0f, 0.0f}, {}, {}, color);
    backdrop->GetRectTransform()->SetAnchorMax({1.0f, 1.0f});
    backdrop->raycastTarget = true;
    return backdrop;
}

Engine::Ref<Engine::Text> OverlayCanvas::AddLabel(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                             Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                             const std::string& text, int fontSize, Engine::Color color)
{
    Engine::Ref<Engine::Text> label = AddPlaced<Engine::Text>(name, parent, anchor, position, size);
    label->text = text;
    label->fontSize = fontSize;
    label->fontStyle = Engine::FontStyle::Bold;
    label->alignment = Engine::TextAnchor::MiddleCenter;
    // A text wider than the given size runs past its edges instead of wrapping, so size places the
    // label but doesn't limit its width.
    label->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    label->color = color;
    Engine::Ref<Engine::Outline> rim = label->GetGameObject()->AddComponent<Engine::Outline>();
    rim->effectColor = Ink;
    rim->effectDistance = {3.0f, -3.0f};
    return label;
}

Engine::Ref<Engine::Button> OverlayCanvas::MakeTappable(const Engine::Ref<Engine::Image>& box, std::function<void()> onTap)
{
    // Must be switched on here, because AddPlaced left it off and the button gets its taps through
    // this image.
    box->raycastTarget = true;
    Engine::Ref<Engine::Button> button = box->GetGameObject()->AddComponent<Engine::Button>();
    button->targetGraphic = box;
    button->onClick.AddListener(std::move(onTap));
    return button;
}

Engine::Ref<Engine::Image> OverlayCanvas::AddButton(const std::string& name, const Engine::Ref<Engine::Transform>& parent, Engine::Vector2 anchor,
                                                    Engine::Vector2 position, Engine::Vector2 size, Engine::Color face, const std::string& caption,
                                                    int fontSize, std::function<void()> onTap)
{
    Engine::Ref<Engine::Image> box = AddBox(name, parent, anchor, position, size, face);
    // The caption has the box's own size around its centre, and it stays no raycast target, so a
    // tap on the words reaches the box underneath.
    AddLabel(name + "Label", box->GetTransform(), Centre, {}, size, caption, fontSize, Engine::Color::White());
    MakeTappable(box, std::move(onTap));
    return box;
}

} // namespace Platform::Overlay
