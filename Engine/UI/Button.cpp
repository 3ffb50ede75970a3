/*
 * Routes taps and code presses through one active, enabled and interactable check.
 */
#include "Engine/UI/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData&)
{
    Press();
}

void Button::Press()
{
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

} // namespace Engine
