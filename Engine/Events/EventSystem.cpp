/*
 * Routes pointer input to UI handlers from one record per pointer id, kept in a static map. A
 * press, move or release finds the topmost graphic and lets Hover send exits and enters, then
 * works on the objects the record remembers. PointerDown fills in the press and drag targets,
 * MoveTo turns a held press into a drag, and PointerUp delivers up, click and drag end and clears
 * the targets. Handlers receive the record itself, so its fields have to be current before a call.
 */
#include "Engine/Events/EventSystem.h"

#include "Engine/Events/IBeginDragHandler.h"
#include "Engine/Events/IDragHandler.h"
#include "Engine/Events/IEndDragHandler.h"
#include "Engine/Events/IPointerClickHandler.h"
#include "Engine/Events/IPointerDownHandler.h"
#include "Engine/Events/IPointerEnterHandler.h"
#include "Engine/Events/IPointerExitHandler.h"
#include "Engine/Events/IPointerUpHandler.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasTraversal.h"
#include "Engine/UI/DebugGui.h"
#include "Engine/UI/Graphic.h"

#include <algorithm>

namespace Engine {

namespace {

Ref<GameObject> ParentObject(const Ref<GameObject>& object)
{
    Ref<Transform> parent = object->GetTransform()->Parent();
    return parent ? parent->GetGameObject() : Ref<GameObject>();
}

std::vector<Ref<GameObject>> ChainUpward(Ref<GameObject> object)
{
    std::vector<Ref<GameObject>> chain;
    for (; object; object = ParentObject(object)) {
        chain.push_back(object);
    }
    return chain;
}

// Calls every enabled handler of the type on the object; false when it has none.
template <typename Handler, typename Call>
bool SendToObject(const Ref<GameObject>& object, Call call)
{
    bool handled = false;
    for (const Ref<Component>& component : object->AllComponents()) {
        if (auto* handler = TypeMatch<Handler>::Cast(component.Get()); handler && component && component->IsActiveAndEnabled()) {
            call(*handler);
            handled = true;
        }
    }
    return handled;
}

// Sends to each object of the chain, in order, until `stop`.
template <typename Handler, typename Call>
void SendAlong(const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& stop, Call call)
{
    for (const Ref<GameObject>& object : chain) {
        if (object == stop) {
            return;
        }
        if (object) {
            SendToObject<Handler>(object, call);
        }
    }
}

// Sends to the handlers of the first object up the hierarchy from `start` that has one; returns that object.
template <typename Handler, typename Call>
Ref<GameObject> SendToFirst(const Ref<GameObject>& start, Call call)
{
    Ref<GameObject> object = EventSystem::HandlerObject<Handler>(start);
    if (object) {
        SendToObject<Handler>(object, call);
    }
    return object;
}

} // namespace

PointerEventData& EventSystem::Pointer(int pointerId)
{
    PointerEventData& pointer = _pointers[pointerId];
    // The map creates a default record on the first use of an id; that record carries
    // MousePointerId, so the real id is written over it.
    pointer.pointerId = pointerId;
    return pointer;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint)
{
    std::vector<RaycastResult> hits;
    CanvasTraversal::VisitInDrawOrder([&](const GraphicVisit& visit) {
        if (!visit.graphic.raycastTarget || !visit.blocksRaycasts || (visit.clipped && !visit.clip.Contains(screenPoint))) {
            return;
        }
        Affine2D screenToLocal;
        // A transform without an inverse, such as one scaled to zero, cannot map the point back,
        // so its graphic is not hit.
        if (!visit.localToScreen.TryInvert(screenToLocal)) {
            return;
        }
        const RectTransform* rect = visit.graphic.RectTransformNow();
        if (rect != nullptr && rect->GetRect().Contains(screenToLocal.Apply(screenPoint))) {
            hits.push_back({visit.graphic.GetGameObject(), Ref<Graphic>(const_cast<Graphic*>(&visit.graphic)),
                            visit.rootCanvas.EventCamera()});
        }
    });
    // The visit runs in draw order, back to front; reversing puts the frontmost graphic first,
    // where Topmost takes it.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

RaycastResult EventSystem::Topmost(Vector2 screenPoint)
{
    // The debug GUI shields what lies under it: the empty result makes Hover send exits and gives
    // a press no target.
    if (DebugGui::Covers(screenPoint)) {
        return {};
    }
    std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    return hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::SetSelected(const Ref<GameObject>& object)
{
    _selected = object;
}

void EventSystem::Hover(PointerEventData& pointer, const RaycastResult& hit)
{
    if (pointer.pointerEnter == hit.gameObject) {
        return;
    }
    const std::vector<Ref<GameObject>> oldChain = ChainUpward(pointer.pointerEnter);
    const std::vector<Ref<GameObject>> newChain = ChainUpward(hit.gameObject);
    Ref<GameObject> common;
    // The first old object that is also in the new chain is the nearest shared ancestor. Going
    // from button A to button B in one panel, A gets an exit and B an enter, while the panel hears
    // neither.
    for (const Ref<GameObject>& object : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), object) != newChain.end()) {
            common = object;
            break;
        }
    }
    SendAlong<IPointerExitHandler>(oldChain, common, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer); });
    // Changed between the two rounds, so exit handlers still read the old object and enter
    // handlers the new one.
    pointer.pointerEnter = hit.gameObject;
    pointer.enterEventCamera = hit.eventCamera;
    SendAlong<IPointerEnterHandler>(newChain, common, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer); });
}

void EventSystem::MoveTo(PointerEventData& pointer, Vector2 screenPoint)
{
    // Taken before position is overwritten, or it would be zero.
    pointer.delta = screenPoint - pointer.position;
    pointer.position = screenPoint;
    Hover(pointer, Topmost(screenPoint));
    if (!pointer.pressed || !pointer.pointerDrag) {
        return;
    }
    // Measured from the press, not the last move: with the threshold at 10, a press at (0, 0) held
    // to (6, 8) is exactly 10 away and starts the drag.
    if (!pointer.dragging && Vector2::Distance(screenPoint, pointer.pressPosition) >= DragThreshold) {
        pointer.dragging = true;
        pointer.eligibleForClick = false;
        SendToFirst<IBeginDragHandler>(pointer.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer); });
    }
    // The move that begins a drag also sends the first OnDrag; both fields are tested again
    // because OnBeginDrag could change the record.
    if (pointer.dragging && pointer.pointerDrag) {
        SendToFirst<IDragHandler>(pointer.pointerDrag, [&](IDragHandler& h) { h.OnDrag(pointer); });
    }
}

void EventSystem::PointerDown(int pointerId, Vector2 screenPoint)
{
    PointerEventData& pointer = Pointer(pointerId);
    if (pointer.pressed) {
        PointerUp(pointerId, pointer.position);
    }
    pointer.delta = screenPoint - pointer.position;
    pointer.position = screenPoint;
    const RaycastResult hit = Topmost(screenPoint);
    Hover(pointer, hit);
    pointer.pressed = true;
    pointer.dragging = false;
    pointer.eligibleForClick = true;
    pointer.pressPosition = screenPoint;
    pointer.rawPointerPress = hit.gameObject;
    pointer.pressEventCamera = hit.eventCamera;
    // The drag target is fixed at press time; an object with just a begin handler is the fallback.
    pointer.pointerDrag = HandlerObject<IDragHandler>(hit.gameObject);
    if (!pointer.pointerDrag) {
        pointer.pointerDrag = HandlerObject<IBeginDragHandler>(hit.gameObject);
    }
    pointer.pointerPress = SendToFirst<IPointerDownHandler>(hit.gameObject, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
    if (!pointer.pointerPress) {
        pointer.pointerPress = HandlerObject<IPointerClickHandler>(hit.gameObject);
    }
    SetSelected(pointer.pointerPress ? pointer.pointerPress : hit.gameObject);
}

void EventSystem::PointerMove(int pointerId, Vector2 screenPoint)
{
    MoveTo(Pointer(pointerId), screenPoint);
}

void EventSystem::PointerUp(int pointerId, Vector2 screenPoint)
{
    PointerEventData& pointer = Pointer(pointerId);
    // Settles the release point first: it refreshes pointerEnter for the click test and may still
    // cross the threshold and begin a drag.
    MoveTo(pointer, screenPoint);
    if (!pointer.pressed) {
        return;
    }
    pointer.pressed = false;
    const Ref<GameObject> pressed = pointer.pointerPress;
    SendToFirst<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    const Ref<GameObject> tapTarget = HandlerObject<IPointerClickHandler>(pointer.pointerEnter);
    // Click handlers are compared, not the objects hit: pressing a button's label and releasing on
    // its icon both lead to the button and count as a click.
    if (pointer.eligibleForClick && tapTarget && tapTarget == HandlerObject<IPointerClickHandler>(pressed)) {
        SendToFirst<IPointerClickHandler>(tapTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
    }
    if (pointer.dragging) {
        SendToFirst<IEndDragHandler>(pointer.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer); });
    }
    pointer.dragging = false;
    pointer.eligibleForClick = false;
    pointer.pointerPress.Reset();
    pointer.rawPointerPress.Reset();
    pointer.pointerDrag.Reset();
    if (pointerId != PointerEventData::MousePointerId) {
        // Exits go out while the record still exists; erasing it first would leave Hover with a
        // dangling reference.
        Hover(pointer, RaycastResult{});
        _pointers.erase(pointerId);
    }
}

// Drops the records silently: no up, exit or drag end is sent.
void EventSystem::Reset()
{
    _pointers.clear();
    _selected.Reset();
}

} // namespace Engine
