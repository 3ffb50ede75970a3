#pragma once

#include "Engine/Events/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants PointerUp events; the event system calls it on the first enabled
// component up the hierarchy from the object under the pointer.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace Engine
