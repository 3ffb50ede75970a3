/*
 * Turns pointer events into pressed and hovered flags, and those flags into one tint. The handlers
 * apply the tint at once; Update repeats it so that changes to interactability or colours show
 * without a pointer event.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/UI/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const
{
    return interactable && CanvasGroup::IsInteractable(*GetTransform());
}

void Selectable::Awake()
{
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnPointerDown(PointerEventData&)
{
    // A press made while not interactable is not remembered if the widget becomes interactable
    // later.
    _pressed = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    _pressed = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    _hovered = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    _hovered = false;
    ApplyTint();
}

void Selectable::Update()
{
    ApplyTint();
}

void Selectable::OnDisable()
{
    _pressed = false;
    _hovered = false;
    if (targetGraphic) {
        targetGraphic->SetTint(Color::White());
    }
}

void Selectable::ApplyTint()
{
    if (!targetGraphic) {
        return;
    }
    // Order matters: disabled hides pressed, and pressed hides hovered.
    const Color state = !IsInteractable() ? colors.disabledColor
                        : _pressed        ? colors.pressedColor
                        : _hovered        ? colors.highlightedColor
                                          : colors.normalColor;
    targetGraphic->SetTint(state * colors.colorMultiplier);
}

} // namespace Engine
