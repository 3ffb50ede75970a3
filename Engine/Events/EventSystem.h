#pragma once

#include "Engine/Events/PointerEventData.h"
#include "Engine/Events/RaycastResult.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Vector2.h"

#include <map>
#include <vector>

namespace Engine {

// Turns pointer presses, moves and releases into UI events. A raycast finds the raycast-target graphics
// under the point, front to back (later canvases and later siblings first), skipping subtrees under a canvas
// group that does not block raycasts. The topmost one is the pointer's target; each event goes to the first
// object up the hierarchy from it with an enabled handler.
//
// A press goes to its handler and remembers the object with a drag handler. Moving the pressed pointer at
// least DragThreshold pixels from the press begins a drag there; that object receives the drag's begin, moves
// and end, in order, wherever the pointer goes. A release delivers pointer up to the pressed object and a tap
// when it lands on the same tap handler and the press never became a drag. Enter and exit follow the object
// under the pointer at every move, during a drag as well. A finger leaves everything when it lifts; the mouse
// stays where it is.
class EventSystem {
public:
    static inline float DragThreshold = 10.0f;

    static void PointerDown(int pointerId, Vector2 screenPoint);
    static void PointerMove(int pointerId, Vector2 screenPoint);
    static void PointerUp(int pointerId, Vector2 screenPoint);

    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

    // The object with keyboard focus (an input field after a press on it), or none.
    static Ref<GameObject> CurrentSelected() { return _selected; }
    static void SetSelected(const Ref<GameObject>& object);

    // The handler of type T on the object or its nearest ancestor that has one enabled.
    template <typename T>
    static Ref<GameObject> HandlerObject(const Ref<GameObject>& start);
    template <typename T>
    static T* FindHandler(const Ref<GameObject>& start);

    // Forgets every pointer and the selection (for tests and scene changes).
    static void Reset();

private:
    static PointerEventData& Pointer(int pointerId);
    static void Hover(PointerEventData& pointer, const RaycastResult& hit);
    static void MoveTo(PointerEventData& pointer, Vector2 screenPoint);
    static RaycastResult Topmost(Vector2 screenPoint);

    static inline std::map<int, PointerEventData> _pointers;
    static inline Ref<GameObject> _selected;
};

template <typename T>
T* EventSystem::FindHandler(const Ref<GameObject>& start)
{
    for (Ref<GameObject> object = start; object;) {
        for (const Ref<Component>& component : object->AllComponents()) {
            if (T* handler = TypeMatch<T>::Cast(component.Get()); handler && component->IsActiveAndEnabled()) {
                return handler;
            }
        }
        Ref<Transform> parent = object->GetTransform()->Parent();
        object = parent ? parent->GetGameObject() : Ref<GameObject>();
    }
    return nullptr;
}

template <typename T>
Ref<GameObject> EventSystem::HandlerObject(const Ref<GameObject>& start)
{
    T* handler = FindHandler<T>(start);
    return handler ? TypeMatch<Component>::Cast(handler)->GetGameObject() : Ref<GameObject>();
}

} // namespace Engine
