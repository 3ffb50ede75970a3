#pragma once

#include "Engine/Events/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants taps (a press and release on it that did not become a drag); the event system calls every enabled handler on the
// first object up the hierarchy from the object under the pointer that has one.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace Engine
