#include "Engine/Render/TexelPacking.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

void PackTintedTexels(std::uint32_t* texels, int count, std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    // Lanes in the order blue, green, red, alpha of each pixel, the order of a packed word's bytes in memory.
    const __m128i factors = _mm_set_epi16(alpha, red, green, blue, alpha, red, green, blue);
    // Products of two bytes divided by 255 rounded down, as (v + 1 + v / 256) / 256.
    const auto tinted = [&](__m128i rgba) {
        const __m128i bgra = _mm_shufflehi_epi16(_mm_shufflelo_epi16(rgba, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        const __m128i product = _mm_mullo_epi16(bgra, factors);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, one), _mm_srli_epi16(product, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(texels + i);
        const __m128i four = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_packus_epi16(tinted(_mm_unpacklo_epi8(four, zero)), tinted(_mm_unpackhi_epi8(four, zero))));
    }
#endif
    for (; i < count; ++i) {
        std::uint8_t rgba[4];
        std::memcpy(rgba, &texels[i], sizeof(rgba));
        texels[i] = static_cast<std::uint32_t>(rgba[3] * alpha / 255) << 24 | static_cast<std::uint32_t>(rgba[0] * red / 255) << 16 |
                    static_cast<std::uint32_t>(rgba[1] * green / 255) << 8 | static_cast<std::uint32_t>(rgba[2] * blue / 255);
    }
}

} // namespace Engine
