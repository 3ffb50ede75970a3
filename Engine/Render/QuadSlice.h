#pragma once

#include "Engine/Base/Vector2.h"

#include <array>
#include <vector>

namespace Engine {

// A sliced picture drawn as one upright quad: along each screen axis the four stops (screen points, y up) where
// its three bands meet, and the part of the texture (fractions, y up) each band samples. The bands are exactly
// the pieces a nine-slice cut makes, so one prepared picture of the whole quad equals the nine drawn apart.
struct QuadSlice {
    struct Axis {
        std::array<float, 4> stops{};
        std::array<float, 3> uvStart{};
        std::array<float, 3> uvLength{};

        bool operator==(const Axis&) const = default;
        // Cuts the bands to [low, high], each band's texture part with it as a quad of its own would be cut.
        void ClipTo(float low, float high);
        // The texel (column, or line counted down when downward) each target pixel samples at nearest, given
        // the pixels where the bands meet (counted from the picture's first pixel, in drawing order).
        std::vector<int> Samples(const std::array<int, 4>& pixelStops, int texels, bool downward) const;
    };

    Axis x;
    Axis y;

    bool operator==(const QuadSlice&) const = default;
    void Translate(Vector2 shift);
};

} // namespace Engine
