#pragma once

#include "Engine/Events/IPointerClickHandler.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UiEvent.h"

namespace Engine {

// Raises onClick on a tap while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Presses the button from code, as a tap would.
    void Press();
};

} // namespace Engine
