#pragma once

#include "Engine/Events/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants PointerDown events; the event system calls it on the first enabled
// component up the hierarchy from the object under the pointer.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace Engine
