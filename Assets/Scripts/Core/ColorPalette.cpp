/*
 * Sorts a colour by threshold tests that partly overlap, so their order from top to bottom is part
 * of the result.
 */
#include "Core/ColorPalette.h"

namespace Kelvaro::Core {

namespace {

constexpr int Index(ColorPalette::Bucket bucket)
{
    return static_cast<int>(bucket);
}

bool Between(float value, float above, float below)
{
    return value > above && value < below;
}

} // namespace

int ColorPalette::IndexOf(const Engine::Color& c)
{
    const float r = c.r;
    const float g = c.g;
    const float b = c.b;
    // Without this test, pure white would tie on all channels and end up Red.
    if (r > 0.9f && g > 0.9f && b > 0.9f) {
        return Index(Bucket::Gold);
    }
    if (r > 0.8f && g < 0.4f && b > 0.45f) {
        return Index(Bucket::Pink);
    }
    if (r > 0.85f && g < 0.4f && b < 0.4f) {
        return Index(Bucket::Red);
    }
    // Must stay ahead of the wider Gold rule: (1, 0.52, 0.1) fits both and counts as Orange.
    if (r > 0.85f && Between(g, 0.35f, 0.55f) && b < 0.25f) {
        return Index(Bucket::Orange);
    }
    if (r > 0.85f && g > 0.5f && b < 0.2f) {
        return Index(Bucket::Gold);
    }
    if (r < 0.2f && g > 0.6f && b > 0.7f) {
        return Index(Bucket::Cyan);
    }
    if (r < 0.2f && g > 0.6f && b < 0.7f) {
        return Index(Bucket::Green);
    }
    if (r > 0.45f && g < 0.5f && b > 0.85f) {
        return Index(Bucket::Purple);
    }
    if (r < 0.4f && g > 0.4f && b > 0.85f) {
        return Index(Bucket::Blue);
    }
    // Colours that match no rule land here; mid grey (0.5, 0.5, 0.5) ties and becomes Red.
    if (r >= g && r >= b) {
        return Index(Bucket::Red);
    }
    if (g >= r && g >= b) {
        return Index(Bucket::Green);
    }
    return Index(Bucket::Blue);
}

} // namespace Kelvaro::Core
