#pragma once

#include "Engine/Objects/GameObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Base/Vector2.h"

namespace Engine {

// What the event system knows about one pointer (the mouse or one finger) while it delivers an event.
// Positions are screen points: pixels, x right, y up from the bottom edge.
class PointerEventData {
public:
    static constexpr int MousePointerId = -1;

    int pointerId = MousePointerId;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    bool pressed = false;
    bool dragging = false;
    // Still a tap candidate: pressed and not moved into a drag.
    bool eligibleForClick = false;
    // The object under the pointer, the one that took the press and the one that takes the drag.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    // The camera of the canvas that was hit at press time (none for an overlay canvas).
    Ref<Camera> pressEventCamera;
    Ref<Camera> enterEventCamera;
};

} // namespace Engine
