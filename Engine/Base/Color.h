/*
 * Does colour arithmetic component by component, treating alpha like the other three, and can run
 * at compile time. Nothing here clamps a resulting colour, so sums and differences can leave the 0
 * to 1 range.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace Engine {

// Red, green, blue and alpha as floats from 0 to 1.
struct Color {
    // The defaults make opaque black, not a transparent colour.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    // 8-bit components stand for each component divided by 255.
    static constexpr Color FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
    {
        // Bytes 255, 0, 51 become 1, 0 and 0.2.
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: white times 0.5 is a half-transparent grey.
    constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Compares floats exactly, so computed colours may differ by rounding alone.
    constexpr bool operator==(const Color&) const = default;

    // Unclamped, so a tween can overshoot with an out-back ease.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) { return from + (to - from) * t; }
    // Limits t, not the colours: t = 1.5 gives `to` itself, where LerpUnclamped would go half the
    // distance beyond it.
    static constexpr Color Lerp(const Color& from, const Color& to, float t)
    {
        return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
    }
};

} // namespace Engine
