/*
 * Handles the three bands of a sliced picture along one axis at a time, with stops in screen
 * points and texture parts in fractions. ClipTo narrows both together, while Samples turns the
 * bands into one list of texel indices by way of SpanImage::NearestSamples.
 */
#include "Engine/Render/QuadSlice.h"

#include "Engine/Render/SpanImage.h"

#include <algorithm>

namespace Engine {

void QuadSlice::Axis::ClipTo(float low, float high)
{
    for (std::size_t band = 0; band < 3; ++band) {
        const float start = stops[band];
        const float end = stops[band + 1];
        // A band outside, or of no size, draws nothing.
        if (end <= low || start >= high || end <= start) {
            uvLength[band] = 0.0f;
            continue;
        }
        const float newStart = std::max(start, low);
        const float newEnd = std::min(end, high);
        const float length = end - start;
        // The start moves first because it needs the uncut length. A band from 10 to 30 with uv
        // start 0.2 and length 0.4, cut at 15, gets start 0.3 and length 0.3.
        uvStart[band] = uvStart[band] + uvLength[band] * (newStart - start) / length;
        uvLength[band] = uvLength[band] * (newEnd - newStart) / length;
    }
    // Done after the loop, which needs the uncut stops on both sides of each band. Bands outside
    // the limits collapse to no size.
    for (float& stop : stops) {
        stop = std::clamp(stop, low, high);
    }
}

std::vector<int> QuadSlice::Axis::Samples(const std::array<int, 4>& pixelStops, int texels, bool downward) const
{
    std::vector<int> samples;
    samples.reserve(static_cast<std::size_t>(std::max(pixelStops[3] - pixelStops[0], 0)));
    const float size = static_cast<float>(texels);
    for (std::size_t drawn = 0; drawn < 3; ++drawn) {
        const int count = pixelStops[drawn + 1] - pixelStops[drawn];
        if (count <= 0) {
            continue;
        }
        // Drawn downward, the first band on screen is the last one up the texture.
        const std::size_t band = downward ? 2 - drawn : drawn;
        const float start = downward ? (1.0f - (uvStart[band] + uvLength[band])) * size : uvStart[band] * size;
        const std::vector<int> part = SpanImage::NearestSamples(start, uvLength[band] * size / static_cast<float>(count), count, texels);
        samples.insert(samples.end(), part.begin(), part.end());
    }
    return samples;
}

void QuadSlice::Translate(Vector2 shift)
{
    for (float& stop : x.stops) {
        stop += shift.x;
    }
    for (float& stop : y.stops) {
        stop += shift.y;
    }
}

} // namespace Engine
