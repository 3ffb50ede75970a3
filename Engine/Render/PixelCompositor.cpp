#include "Engine/Render/PixelCompositor.h"

#include "Engine/Render/TexelPacking.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {

std::uint32_t DivideBy255(std::uint32_t value)
{
    return (value + 1 + (value >> 8)) >> 8;
}

constexpr std::uint64_t LaneMask = 0x00ff00ff00ff00ffULL;

// The four channels of a packed pixel in four 16-bit lanes, so one multiply serves all of them.
std::uint64_t Spread(std::uint32_t pixel)
{
    return (pixel & 0x00ff00ffULL) | (static_cast<std::uint64_t>(pixel & 0xff00ff00U) << 24);
}

std::uint32_t Gather(std::uint64_t lanes)
{
    return static_cast<std::uint32_t>((lanes & 0x00ff00ffULL) | ((lanes >> 24) & 0xff00ff00ULL));
}

// Source over destination with straight alpha, the source's alpha already scaled: colours mix by that alpha
// and the coverage adds up as alpha + destination alpha * (1 - alpha).
std::uint32_t Over(std::uint32_t source, std::uint32_t sourceAlpha, std::uint32_t destination)
{
    const std::uint64_t mixed = Spread(source | 0xff000000U) * sourceAlpha + Spread(destination) * (255 - sourceAlpha);
    // Per lane (v + 1 + v / 256) / 256, which is v / 255 rounded for every v up to 255 * 255.
    return Gather(((mixed + 0x0001000100010001ULL + ((mixed >> 8) & LaneMask)) >> 8) & LaneMask);
}

// Opaque pixels over the destination at one alpha for all of them, byte by byte: every byte, the alpha byte
// included, mixes as source * alpha + destination * (255 - alpha), divided by 255 rounded as DivideBy255 does,
// which is what Over gives an opaque source. The source is a row of pixels, or one colour for the whole run.
struct RowSource {
    const std::uint32_t* pixels;
    std::uint32_t At(int i) const { return pixels[i]; }
#if defined(__SSE2__)
    __m128i FourAt(int i) const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i)); }
#endif
};

struct ColorSource {
    std::uint32_t color;
    std::uint32_t At(int) const { return color; }
#if defined(__SSE2__)
    __m128i FourAt(int) const { return _mm_set1_epi32(static_cast<int>(color)); }
#endif
};

#if defined(__SSE2__)
// Eight bytes in 16-bit lanes at once: (s * take + d * keep), then (v + 1 + v / 256) / 256 per lane.
__m128i MixLanes(__m128i source, __m128i destination, __m128i take, __m128i keep)
{
    const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(source, take), _mm_mullo_epi16(destination, keep));
    const __m128i rounded = _mm_add_epi16(_mm_add_epi16(mixed, _mm_set1_epi16(1)), _mm_srli_epi16(mixed, 8));
    return _mm_srli_epi16(rounded, 8);
}
#endif

template <typename Source>
void BlendAtAlpha(const Source& source, std::uint32_t* destination, int count, std::uint32_t alpha)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i take = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - alpha));
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(destination + i);
        const __m128i from = source.FourAt(i);
        const __m128i to = _mm_loadu_si128(at);
        const __m128i low = MixLanes(_mm_unpacklo_epi8(from, zero), _mm_unpacklo_epi8(to, zero), take, keep);
        const __m128i high = MixLanes(_mm_unpackhi_epi8(from, zero), _mm_unpackhi_epi8(to, zero), take, keep);
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) {
        destination[i] = Over(source.At(i), alpha, destination[i]);
    }
}

// Pixels over the destination each at its own alpha times alpha (0..255), exactly as Over blends them one by one:
// an opaque pixel at full alpha replaces, a clear one leaves the destination.
void BlendByOwnAlpha(const std::uint32_t* source, std::uint32_t* destination, int count, std::uint32_t alpha)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i scale = _mm_set1_epi32(static_cast<int>(alpha));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000U));
    // One pixel's alpha, held in the low half of its 32-bit lane, into the four 16-bit lanes of its channels.
    const auto spread = [](__m128i pair) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pair, 0), 0); };
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(destination + i);
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i scaled = _mm_mullo_epi16(_mm_srli_epi32(from, 24), scale);
        const __m128i take = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(scaled, one), _mm_srli_epi16(scaled, 8)), 8);
        const __m128i takeLow = spread(_mm_unpacklo_epi32(take, take));
        const __m128i takeHigh = spread(_mm_unpackhi_epi32(take, take));
        const __m128i solid = _mm_or_si128(from, opaque);
        const __m128i to = _mm_loadu_si128(at);
        const __m128i low = MixLanes(_mm_unpacklo_epi8(solid, zero), _mm_unpacklo_epi8(to, zero), takeLow, _mm_sub_epi16(full, takeLow));
        const __m128i high = MixLanes(_mm_unpackhi_epi8(solid, zero), _mm_unpackhi_epi8(to, zero), takeHigh, _mm_sub_epi16(full, takeHigh));
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) {
        destination[i] = Over(source[i], DivideBy255((source[i] >> 24) * alpha), destination[i]);
    }
}

// The pixels x of a row (centres at x + 0.5) where start + step * (x + 0.5) lies in [0, 1).
void NarrowToUnitRange(float start, float step, int& from, int& to)
{
    if (std::fabs(step) < 1e-12f) {
        if (start < 0.0f || start >= 1.0f) {
            to = from;
        }
        return;
    }
    const float enter = (step > 0.0f ? -start : 1.0f - start) / step - 0.5f;
    const float leave = (step > 0.0f ? 1.0f - start : -start) / step - 0.5f;
    from = std::max(from, static_cast<int>(std::ceil(enter)));
    to = std::min(to, static_cast<int>(std::ceil(leave)));
}

// One colour over a run of pixels; an opaque one simply replaces them.
void BlendColorRun(std::uint32_t* run, int count, std::uint32_t color)
{
    const std::uint32_t alpha = color >> 24;
    if (alpha == 255) {
        std::fill_n(run, std::max(count, 0), color);
    } else if (alpha != 0) {
        BlendAtAlpha(ColorSource{color | 0xff000000U}, run, count, alpha);
    }
}

// The whole pixels that a shape with these corners touches.
PixelRect PixelsAround(const std::array<Vector2, 4>& corners)
{
    float left = corners[0].x;
    float right = left;
    float top = corners[0].y;
    float bottom = top;
    for (const Vector2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    const int x = static_cast<int>(std::floor(left));
    const int y = static_cast<int>(std::floor(top));
    return {x, y, static_cast<int>(std::ceil(right)) - x, static_cast<int>(std::ceil(bottom)) - y};
}

} // namespace

PixelCompositor::PixelCompositor(std::uint32_t* pixels, int pitchInPixels, int width, int height)
    : _pixels(pixels), _pitch(pitchInPixels), _bounds{0, 0, width, height}, _clip{0, 0, width, height},
      _sampled(static_cast<std::size_t>(std::max(width, 0)))
{
}

void PixelCompositor::SetClip(const PixelRect& clip)
{
    _clip = clip.Intersection(_bounds);
}

void PixelCompositor::Replace(const PixelRect& area, std::uint32_t color)
{
    const PixelRect cut = area.Intersection(_clip);
    for (int y = cut.y; y < cut.Bottom(); ++y) {
        std::fill_n(RowAt(y) + cut.x, cut.width, color);
    }
}

void PixelCompositor::Fill(const PixelRect& area, std::uint32_t color)
{
    const PixelRect cut = area.Intersection(_clip);
    for (int y = cut.y; y < cut.Bottom(); ++y) {
        BlendColorRun(RowAt(y) + cut.x, cut.width, color);
    }
}

void PixelCompositor::Copy(const SpanImage& image, int x, int y, std::uint8_t alpha)
{
    const PixelRect cut = PixelRect{x, y, image.Width(), image.Height()}.Intersection(_clip);
    for (int row = cut.y; row < cut.Bottom(); ++row) {
        const std::uint32_t* from = image.Row(row - y);
        std::uint32_t* to = RowAt(row);
        for (const SpanImage::Span* span = image.SpansBegin(row - y); span != image.SpansEnd(row - y); ++span) {
            const int left = std::max(x + span->start, cut.x);
            const int right = std::min(x + span->start + span->length, cut.Right());
            if (left >= right || span->kind == SpanImage::SpanKind::Clear) {
                continue;
            }
            if (span->kind == SpanImage::SpanKind::Opaque) {
                if (alpha == 255) {
                    std::memcpy(to + left, from + (left - x), static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
                } else {
                    BlendAtAlpha(RowSource{from + (left - x)}, to + left, right - left, alpha);
                }
                continue;
            }
            BlendByOwnAlpha(from + (left - x), to + left, right - left, alpha);
        }
    }
}

bool PixelCompositor::DrawParallelogram(const std::array<Vector2, 4>& corners, const Texture* texture, const Rect& uv, std::uint32_t color)
{
    const Vector2 origin = corners[0];
    const Vector2 across = corners[3] - origin;
    const Vector2 up = corners[1] - origin;
    const Vector2 closing = corners[2] - (origin + across + up);
    const float determinant = across.x * up.y - across.y * up.x;
    if (std::fabs(determinant) < 1e-6f) {
        return true; // a flat shape covers no pixel centre
    }
    if (std::fabs(closing.x) > 0.01f || std::fabs(closing.y) > 0.01f) {
        return false;
    }
    const PixelRect area = PixelsAround(corners).Intersection(_clip);
    // s runs along the picture's width, t along its height (0 at its lower edge), both linear in x on a row.
    const float sStep = up.y / determinant;
    const float tStep = -across.y / determinant;
    // Texel columns count along s; texel lines count down from the top while t counts up.
    const float textureWidth = texture ? static_cast<float>(texture->Width()) : 1.0f;
    const float textureHeight = texture ? static_cast<float>(texture->Height()) : 1.0f;
    const float columnStart = uv.x * textureWidth;
    const float columnsPerS = uv.width * textureWidth;
    const float lineStart = (1.0f - uv.y) * textureHeight;
    const float linesPerT = -uv.height * textureHeight;
    const float columnStep = sStep * columnsPerS;
    const float lineStep = tStep * linesPerT;
    const int lastColumn = texture ? texture->Width() - 1 : 0;
    const int lastLine = texture ? texture->Height() - 1 : 0;
    const std::uint8_t* texels = texture ? texture->Pixels().data() : nullptr;
    for (int y = area.y; y < area.Bottom(); ++y) {
        const float dy = static_cast<float>(y) + 0.5f - origin.y;
        const float dx = -origin.x;
        const float sAtZero = (dx * up.y - dy * up.x) / determinant;
        const float tAtZero = (across.x * dy - across.y * dx) / determinant;
        int from = area.x;
        int to = area.Right();
        NarrowToUnitRange(sAtZero, sStep, from, to);
        NarrowToUnitRange(tAtZero, tStep, from, to);
        std::uint32_t* row = RowAt(y);
        if (!texture) {
            BlendColorRun(row + from, to - from, color);
            continue;
        }
        const float firstCentre = static_cast<float>(from) + 0.5f;
        // Texel coordinates move by a fixed step from pixel to pixel along the row.
        float column = columnStart + (sAtZero + sStep * firstCentre) * columnsPerS;
        float line = lineStart + (tAtZero + tStep * firstCentre) * linesPerT;
        std::uint32_t* sampled = _sampled.data();
        for (int x = from; x < to; ++x, column += columnStep, line += lineStep) {
            const int texel = std::clamp(static_cast<int>(line), 0, lastLine) * (lastColumn + 1) + std::clamp(static_cast<int>(column), 0, lastColumn);
            std::memcpy(sampled++, texels + static_cast<std::size_t>(texel) * 4, sizeof(std::uint32_t));
        }
        PackTintedTexels(_sampled.data(), to - from, static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                         static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 24));
        BlendByOwnAlpha(_sampled.data(), row + from, to - from, 255);
    }
    return true;
}

} // namespace Engine
