#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Events/IBeginDragHandler.h"
#include "Engine/Events/IDragHandler.h"
#include "Engine/Events/IEndDragHandler.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

// A scroll view: dragging moves the content rectangle inside the viewport, kept within the content's extent.
// The content root is anchored to the viewport's top and grows downward. Content that shrinks or is replaced
// while scrolled comes back within its extent before the frame is drawn.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Set in the scene.
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool vertical = true;
    bool horizontal = false;

    // 1 shows the top of the content, 0 its bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;

private:
    Ref<RectTransform> View() const;
    float ScrollRange() const;
    void ScrollBy(Vector2 screenDelta);
    // The content position kept within the content's extent on the scrolling axes.
    Vector2 WithinExtent(Vector2 anchored) const;
};

} // namespace Engine
