#pragma once

#include "Engine/Events/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants Drag events; the event system calls it on the first enabled
// component up the hierarchy from the object under the pointer.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine
