#pragma once

#include "Engine/Events/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants to hear when the pointer enters its object. Every object between the
// object under the pointer and the first ancestor it shares with the previous one hears it.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

} // namespace Engine
