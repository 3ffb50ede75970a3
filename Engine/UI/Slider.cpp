/*
 * Maps a pointer position to a value and the value to the fill's right anchor. Both setters go
 * through Store, which constrains the value and reports a change; only SetValue turns that report
 * into an event.
 */
#include "Engine/UI/Slider.h"

#include "Engine/UI/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Slider::Constrained(float value) const
{
    // The bounds may be given in reverse, but std::clamp needs low first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = std::clamp(value, low, high);
    return wholeNumbers ? std::round(clamped) : clamped;
}

float Slider::NormalizedValue() const
{
    // Equal bounds would divide by zero. Reversed bounds work: from 10 to 0, a value of 7.5 gives
    // 0.25.
    return maxValue == minValue ? 0.0f : std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::Store(float value)
{
    const float constrained = Constrained(value);
    const bool changed = constrained != _value;
    _value = constrained;
    // The fill is refreshed even for an unchanged value, since the bounds may have moved.
    if (fillRect) {
        fillRect->SetAnchorMax({NormalizedValue(), fillRect->AnchorMax().y});
    }
    return changed;
}

void Slider::SetValue(float value)
{
    if (Store(value)) {
        onValueChanged.Invoke(_value);
    }
}

void Slider::SetValueWithoutNotify(float value)
{
    Store(value);
}

void Slider::SetFromPointer(const PointerEventData& eventData)
{
    Ref<RectTransform> own = RefCast<RectTransform>(GetTransform());
    Vector2 local;
    if (!IsInteractable() || !own ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(own, eventData.position, eventData.pressEventCamera, local)) {
        return;
    }
    const Rect rect = own->GetRect();
    if (rect.width <= 0.0f) {
        return;
    }
    // With a left edge of -50 and width 200, local x 0 gives 0.25.
    const float fraction = std::clamp((local.x - rect.x) / rect.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData)
{
    SetFromPointer(eventData);
}

} // namespace Engine
