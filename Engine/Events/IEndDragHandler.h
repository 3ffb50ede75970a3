#pragma once

#include "Engine/Events/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants EndDrag events; the event system calls it on the first enabled
// component up the hierarchy from the object under the pointer.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine
