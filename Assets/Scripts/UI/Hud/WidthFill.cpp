/*
 * Turns a count and a goal into a share between 0 and 1, and sizes a fill image to that share of
 * its parent's width.
 */
#include "UI/Hud/WidthFill.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Kelvaro::UI {

void WidthFill::Apply(const Engine::Ref<Engine::Image>& fill, float fraction)
{
    if (!fill) {
        return;
    }
    Engine::Ref<Engine::RectTransform> rect = fill->GetRectTransform();
    if (!rect) {
        return;
    }
    Engine::Ref<Engine::RectTransform> parent = Engine::RefCast<Engine::RectTransform>(rect->Parent());
    const float parentWidth = parent ? parent->GetRect().width : FallbackParentWidth;
    Engine::Vector2 size = rect->SizeDelta();
    // A share of 0.75 in a parent 200 wide gives 150; clamped here too because callers may pass
    // any fraction.
    size.x = parentWidth * std::clamp(fraction, 0.0f, 1.0f);
    rect->SetSizeDelta(size);
}

float WidthFill::Fraction(int count, int goal)
{
    if (goal <= 0) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(count) / static_cast<float>(goal), 0.0f, 1.0f);
}

} // namespace Kelvaro::UI
