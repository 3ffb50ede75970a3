#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Events/IBeginDragHandler.h"
#include "Engine/Events/IDragHandler.h"
#include "Engine/Events/IEndDragHandler.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

// A scroll view: dragging moves the content rectangle inside the viewport, kept within the content's extent.
// The content root is anchored to the viewport's top and grows downward.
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

private:
    Ref<RectTransform> View() const;
    float ScrollRange() const;
    void ScrollBy(Vector2 screenDelta);
};

} // namespace Engine
