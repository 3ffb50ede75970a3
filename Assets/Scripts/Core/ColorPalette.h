#pragma once

#include "Engine/Base/Color.h"

#include <cstdint>

namespace Kelvaro::Core {

// Sorts any block colour into one of eight buckets, the order in which a theme lists its block sprites.
class ColorPalette {
public:
    enum class Bucket : std::int32_t { Red = 0, Orange = 1, Gold = 2, Green = 3, Cyan = 4, Blue = 5, Purple = 6, Pink = 7 };

    static constexpr int BucketCount = 8;

    // The bucket of the colour's r, g and b (alpha plays no part): a fixed list of hue rules, the first that
    // holds wins, then the dominant channel (ties to red before green before blue).
    static int IndexOf(const Engine::Color& c);
};

} // namespace Kelvaro::Core
