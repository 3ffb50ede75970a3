/*
 * Converts drag movement into an anchored position for the content and keeps that position inside
 * the scrollable distance. ScrollBy and LateUpdate share WithinExtent, so the same limits hold for
 * dragging and for content that changes size between drags.
 */
#include "Engine/UI/ScrollRect.h"

#include <algorithm>

namespace Engine {

Ref<RectTransform> ScrollRect::View() const
{
    return viewport ? viewport : RefCast<RectTransform>(GetTransform());
}

// Content 300 high in a 200 high view can travel 100; content that fits gives 0.
float ScrollRect::ScrollRange() const
{
    Ref<RectTransform> view = View();
    return content && view ? std::max(0.0f, content->GetRect().height - view->GetRect().height) : 0.0f;
}

float ScrollRect::VerticalNormalizedPosition() const
{
    const float range = ScrollRange();
    // Without the zero test, content that fits would divide by zero. With a range of 100, y = 25
    // reads as 0.75.
    return range <= 0.0f ? 1.0f : 1.0f - std::clamp(content->AnchoredPosition().y / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position)
{
    if (content) {
        const Vector2 anchored = content->AnchoredPosition();
        content->SetAnchoredPosition({anchored.x, (1.0f - std::clamp(position, 0.0f, 1.0f)) * ScrollRange()});
    }
}

void ScrollRect::ScrollBy(Vector2 screenDelta)
{
    Ref<RectTransform> view = View();
    if (!content || !view) {
        return;
    }
    // Screen pixels become local units: at scale 2, a 10 pixel drag moves 5 units. The floor
    // prevents division by zero.
    const float pixelsPerUnit = std::max(1e-6f, view->LossyScale().y);
    Vector2 anchored = content->AnchoredPosition();
    if (vertical) {
        anchored.y += screenDelta.y / pixelsPerUnit;
    }
    if (horizontal) {
        anchored.x += screenDelta.x / pixelsPerUnit;
    }
    content->SetAnchoredPosition(WithinExtent(anchored));
}

Vector2 ScrollRect::WithinExtent(Vector2 anchored) const
{
    if (vertical) {
        anchored.y = std::clamp(anchored.y, 0.0f, ScrollRange());
    }
    if (horizontal) {
        const float range = std::max(0.0f, content->GetRect().width - View()->GetRect().width);
        // Wider content is revealed by moving it left, so x runs from -range to 0 while y runs
        // from 0 upward.
        anchored.x = std::clamp(anchored.x, -range, 0.0f);
    }
    return anchored;
}

void ScrollRect::LateUpdate()
{
    if (!content || !View()) {
        return;
    }
    const Vector2 anchored = content->AnchoredPosition();
    const Vector2 within = WithinExtent(anchored);
    if (within.x != anchored.x || within.y != anchored.y) {
        content->SetAnchoredPosition(within);
    }
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    ScrollBy(eventData.delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

} // namespace Engine
