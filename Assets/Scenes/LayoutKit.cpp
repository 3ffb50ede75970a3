/*
 * Creates UI objects under a parent and places them in one of two ways: Pin fixes a rectangle of a
 * set size to one point of the parent, and StretchOver makes it follow the parent's edges.
 * MakePanel joins a generated rounded sprite with Pin, and MakeLabel joins StretchOver with
 * StyleLabel. Each maker returns the new component, so callers can adjust the defaults afterwards.
 */
#include "Scenes/LayoutKit.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "UI/GeneratedSprites.h"

#include <utility>

namespace Kelvaro::Scenes {

Engine::Ref<Engine::RectTransform> LayoutKit::MakeRect(const std::string& name, const Engine::Ref<Engine::Transform>& parent)
{
    Engine::Ref<Engine::RectTransform> rect = Engine::GameObject::Create(name)->AddComponent<Engine::RectTransform>();
    rect->SetParent(parent, false);
    return rect;
}

// With both anchors on one point the size delta is the real size, and with the pivot there too the
// position is the gap between matching points. Anchor {1, 1} with position {-22, -22} puts the
// upper right corner 22 inside both edges of the parent.
void LayoutKit::Pin(const Engine::Ref<Engine::RectTransform>& rect, Engine::Vector2 anchor, Engine::Vector2 position,
                    Engine::Vector2 size)
{
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
}

// A positive inset shrinks all four sides: 10 in a parent 200 wide leaves 180. Both offsets are
// overwritten, so a caller that trims a single side must do so after this call.
void LayoutKit::StretchOver(const Engine::Ref<Engine::RectTransform>& rect, float inset)
{
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
}

Engine::Ref<Engine::Image> LayoutKit::MakeImage(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                std::shared_ptr<const Engine::Sprite> sprite, Engine::Color color,
                                                bool catchesPointer)
{
    Engine::Ref<Engine::Image> image = Engine::GameObject::Create(name)->AddComponent<Engine::Image>();
    image->GetTransform()->SetParent(parent, false);
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = catchesPointer;
    return image;
}

Engine::Ref<Engine::Image> LayoutKit::MakePanel(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                                float radius, Engine::Color color, bool catchesPointer)
{
    // The sprite is made for this exact size and radius. Resizing the rectangle later does not
    // make a new one.
    Engine::Ref<Engine::Image> panel =
        MakeImage(name, parent, UI::GeneratedSprites::RoundedPanel(size, radius), color, catchesPointer);
    Pin(panel->GetRectTransform(), anchor, position, size);
    return panel;
}

Engine::Ref<Engine::Text> LayoutKit::MakeLabel(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                               const std::string& text, int fontSize, Engine::Color color,
                                               Engine::TextAnchor alignment)
{
    Engine::Ref<Engine::Text> label = Engine::GameObject::Create(name)->AddComponent<Engine::Text>();
    label->GetTransform()->SetParent(parent, false);
    StretchOver(label->GetRectTransform());
    label->text = text;
    StyleLabel(label, fontSize, color, alignment);
    return label;
}

void LayoutKit::StyleLabel(const Engine::Ref<Engine::Text>& label, int fontSize, Engine::Color color,
                           Engine::TextAnchor alignment)
{
    label->fontSize = fontSize;
    label->fontStyle = Engine::FontStyle::Bold;
    label->alignment = alignment;
    // Long text runs past the sides of its box instead of wrapping, so the caller has to leave
    // enough room.
    label->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    label->color = color;
    label->raycastTarget = false;
}

void LayoutKit::FitOnOneLine(const Engine::Ref<Engine::Text>& label, int minSize)
{
    label->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = minSize;
    // The current font size becomes the upper limit, so it has to be set before this call.
    label->resizeTextMaxSize = label->fontSize;
}

Engine::Ref<Engine::Outline> LayoutKit::AddOutline(const Engine::Ref<Engine::Text>& label, Engine::Color color, float distance)
{
    Engine::Ref<Engine::Outline> outline = label->GetGameObject()->AddComponent<Engine::Outline>();
    outline->effectColor = color;
    outline->effectDistance = {distance, -distance};
    return outline;
}

} // namespace Kelvaro::Scenes
