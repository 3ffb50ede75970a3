#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Events/IPointerDownHandler.h"
#include "Engine/Events/IPointerEnterHandler.h"
#include "Engine/Events/IPointerExitHandler.h"
#include "Engine/Events/IPointerUpHandler.h"
#include "Engine/UI/ColorBlock.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

// A widget the player presses. It tints its target graphic by state: normal, highlighted (pointer over it),
// pressed, or disabled (not interactable itself, or under a canvas group that is not).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    // Set in the scene.
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    bool IsPressed() const { return _pressed; }

private:
    void ApplyTint();

    bool _pressed = false;
    bool _hovered = false;
};

} // namespace Engine
