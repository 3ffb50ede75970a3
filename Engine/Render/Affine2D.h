#pragma once

#include "Engine/Base/Vector2.h"

#include <cmath>
#include <numbers>

namespace Engine {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static Affine2D Identity() { return {}; }
    // Scale, then rotate counter-clockwise by degrees, then translate.
    static Affine2D Placement(Vector2 position, float degrees, Vector2 scale)
    {
        // Most UI placements are not turned; those skip the trigonometry (cos 0 and sin 0 are exact).
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cosine = degrees == 0.0f ? 1.0f : std::cos(radians);
        const float sine = degrees == 0.0f ? 0.0f : std::sin(radians);
        return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, position.x, position.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyToVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this after other: (this * other)(p) = this(other(p)).
    Affine2D operator*(const Affine2D& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // False for a map that collapses an axis; inverse is then left unchanged.
    bool TryInvert(Affine2D& inverse) const
    {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) {
            return false;
        }
        inverse = {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
        return true;
    }
    // Length of the image of a unit vector along y: how many output units one local unit of height covers.
    float VerticalScale() const { return std::sqrt(c * c + d * d); }
};

} // namespace Engine
