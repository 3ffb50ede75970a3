#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class Image;
}

namespace Kelvaro::UI {

// Fills drawn by width: the fill image's width becomes its parent rectangle's width (100 without a
// rectangle parent) times the fraction; its height stays.
class WidthFill {
public:
    static constexpr float FallbackParentWidth = 100.0f;

    static void Apply(const Engine::Ref<Engine::Image>& fill, float fraction);
    // count / goal clamped to 0..1; 0 when the goal is not above 0.
    static float Fraction(int count, int goal);
};

} // namespace Kelvaro::UI
