#pragma once

#include "Engine/Events/IDragHandler.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UiEvent.h"

namespace Engine {

// A value between minValue and maxValue, left to right. Pressing or dragging on it sets the value from the
// pointer; the fill rectangle's right anchor follows the value.
class Slider : public Selectable, public IDragHandler {
public:
    // Set in the scene.
    Ref<RectTransform> fillRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;

    UiEvent<float> onValueChanged;

    float Value() const { return _value; }
    // Raises onValueChanged when the value changes.
    void SetValue(float value);
    // The same without raising onValueChanged.
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    float Constrained(float value) const;
    bool Store(float value);
    void SetFromPointer(const PointerEventData& eventData);

    float _value = 0.0f;
};

} // namespace Engine
