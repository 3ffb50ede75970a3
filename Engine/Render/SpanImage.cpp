/*
 * Builds a scaled, tinted picture once, so that drawing it later is mostly copying. Both
 * constructors end in a list of source columns and a list of source rows; each row is gathered
 * through them, packed with the tint, and split into spans by alpha. Spans of all rows sit in one
 * vector, with _rowSpans holding where each row begins, so rows must be added in order from the
 * top. Only once all spans exist can FindOpaqueCore search them for a solid rectangle.
 */
#include "Engine/Render/SpanImage.h"

#include "Engine/Render/TexelPacking.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {

SpanImage::SpanKind KindOf(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    return alpha == 0 ? SpanImage::SpanKind::Clear : alpha == 255 ? SpanImage::SpanKind::Opaque : SpanImage::SpanKind::Translucent;
}

// Target columns [target, target + length) that sample the source columns from source on, one after another.
struct ColumnRun {
    int target = 0;
    int source = 0;
    int length = 0;
};

// Columns 3, 4, 5, 5, 6 give two runs: three pixels from source 3, then two from source 5 at
// target 3. A repeated column starts a new run.
std::vector<ColumnRun> ConsecutiveRuns(const std::vector<int>& columns)
{
    std::vector<ColumnRun> runs;
    for (int x = 0; x < static_cast<int>(columns.size()); ++x) {
        const int column = columns[static_cast<std::size_t>(x)];
        if (!runs.empty() && runs.back().source + runs.back().length == column) {
            ++runs.back().length;
        } else {
            runs.push_back({x, column, 1});
        }
    }
    return runs;
}

// Where the run of pixels of this kind that goes on at x ends; four pixels a time where they all share it.
int RunEnd(const std::uint32_t* row, int x, int width, SpanImage::SpanKind kind)
{
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(255);
    for (; x + 4 <= width; x += 4) {
        const __m128i alphas = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), 24);
        // Each pixel contributes four mask bits, so 0xffff means that all four match.
        const int opaqueLanes = _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, opaque));
        const int clearLanes = _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_setzero_si128()));
        const bool same = kind == SpanImage::SpanKind::Opaque  ? opaqueLanes == 0xffff
                          : kind == SpanImage::SpanKind::Clear ? clearLanes == 0xffff
                                                               : (opaqueLanes | clearLanes) == 0;
        // A mixed group is left to the loop below, which finds the exact pixel where the kind
        // changes and also handles the last few pixels of a row.
        if (!same) {
            break;
        }
    }
#endif
    while (x < width && KindOf(row[x]) == kind) {
        ++x;
    }
    return x;
}

} // namespace

std::vector<int> SpanImage::NearestSamples(float start, float step, int count, int limit)
{
    std::vector<int> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Start 0 with step 0.5 and four pixels gives 0, 0, 1, 1. The clamp keeps an index inside
        // the source when the position falls on or past its edge.
        samples[static_cast<std::size_t>(i)] = std::clamp(static_cast<int>(start + (static_cast<float>(i) + 0.5f) * step), 0, limit - 1);
    }
    return samples;
}

SpanImage::SpanImage(const Texture& source, const Rect& uv, int width, int height, Tint tint)
    : SpanImage(source,
                NearestSamples(uv.x * static_cast<float>(source.Width()), uv.width * static_cast<float>(source.Width()) / static_cast<float>(width),
                               width, source.Width()),
                NearestSamples((1.0f - uv.YMax()) * static_cast<float>(source.Height()),
                               uv.height * static_cast<float>(source.Height()) / static_cast<float>(height), height, source.Height()),
                tint)
{
}

// The indices are used without a bounds check, so columns and rows must already lie inside the
// source, as NearestSamples ensures. The buffer starts uninitialised, and the loop fills every row
// completely.
SpanImage::SpanImage(const Texture& source, const std::vector<int>& columns, const std::vector<int>& rows, Tint tint)
    : _width(static_cast<int>(columns.size())), _height(static_cast<int>(rows.size())),
      _pixels(std::make_unique_for_overwrite<std::uint32_t[]>(columns.size() * rows.size()))
{
    const std::vector<ColumnRun> runs = ConsecutiveRuns(columns);
    // Near its own width a picture samples long stretches of neighbouring texels, which copy faster whole.
    const bool copyRuns = runs.size() * 4 <= columns.size();
    const std::uint8_t* from = source.Pixels().data();
    _rowSpans.reserve(static_cast<std::size_t>(_height) + 1);
    for (int y = 0; y < _height; ++y) {
        std::uint32_t* out = &_pixels[static_cast<std::size_t>(y) * _width];
        // Rows that sample the same source row (any picture drawn taller than its pixels) are copies.
        if (y > 0 && rows[static_cast<std::size_t>(y)] == rows[static_cast<std::size_t>(y) - 1]) {
            // The row above is already tinted and packed, so its finished words and its spans are
            // reused without repeating that work.
            std::memcpy(out, out - _width, static_cast<std::size_t>(_width) * sizeof(std::uint32_t));
            RepeatLastRowSpans();
            continue;
        }
        const std::uint8_t* line = from + static_cast<std::size_t>(rows[static_cast<std::size_t>(y)]) * source.Width() * 4;
        if (copyRuns) {
            for (const ColumnRun& run : runs) {
                std::memcpy(out + run.target, line + static_cast<std::size_t>(run.source) * 4, static_cast<std::size_t>(run.length) * sizeof(std::uint32_t));
            }
        } else {
            for (int x = 0; x < _width; ++x) {
                std::memcpy(&out[x], line + static_cast<std::size_t>(columns[static_cast<std::size_t>(x)]) * 4, sizeof(std::uint32_t));
            }
        }
        // Packing comes before splitting, as the spans are judged by the alpha in the top byte of
        // the packed words.
        PackTintedTexels(out, _width, tint.r, tint.g, tint.b, 255);
        SplitRowIntoSpans(out);
    }
    // One entry past the last row, so SpansEnd finds an end for that row too.
    _rowSpans.push_back(_spans.size());
    FindOpaqueCore();
}

void SpanImage::SplitRowIntoSpans(const std::uint32_t* row)
{
    _rowSpans.push_back(_spans.size());
    for (int x = 0; x < _width;) {
        const SpanKind kind = KindOf(row[x]);
        const int end = RunEnd(row, x + 1, _width, kind);
        _spans.push_back({x, end - x, kind});
        x = end;
    }
}

void SpanImage::RepeatLastRowSpans()
{
    // The previous row's start is read before the new row's is added. Spans are then copied by
    // index, since the growing vector may move its storage.
    const std::size_t first = _rowSpans.back();
    const std::size_t last = _spans.size();
    _rowSpans.push_back(last);
    for (std::size_t i = first; i < last; ++i) {
        const Span span = _spans[i];
        _spans.push_back(span);
    }
}

std::pair<int, int> SpanImage::OpaqueSpanAt(int y, int x) const
{
    for (const Span* span = SpansBegin(y); span != SpansEnd(y); ++span) {
        if (x >= span->start && x < span->start + span->length) {
            return span->kind == SpanKind::Opaque ? std::pair(span->start, span->start + span->length) : std::pair(0, 0);
        }
    }
    return {0, 0};
}

// Only spans that hold the middle column are considered, so the result is not always the largest
// opaque rectangle. Take a picture 10 wide whose rows have centred opaque spans of 8, 10, 10 and
// 2: starting at row 2, it grows to 10 by 2, then 8 by 3, then 2 by 4, and keeps 8 by 3 with area
// 24.
void SpanImage::FindOpaqueCore()
{
    if (_width <= 0 || _height <= 0) {
        return;
    }
    const int middle = _width / 2;
    int top = _height / 2;
    int bottom = top + 1;
    auto [left, right] = OpaqueSpanAt(top, middle);
    _opaqueCore = right > left ? PixelRect{left, top, right - left, 1} : PixelRect{};
    // Grow the band a row at a time towards the side that keeps it wider, keeping the largest rectangle met.
    while (right > left) {
        // A row beyond the picture counts as an empty span. When neither side has opaque pixels
        // left to share, left and right meet or cross, which ends the loop without recording that
        // step.
        const std::pair<int, int> above = top > 0 ? OpaqueSpanAt(top - 1, middle) : std::pair(0, 0);
        const std::pair<int, int> below = bottom < _height ? OpaqueSpanAt(bottom, middle) : std::pair(0, 0);
        const int widthAbove = std::min(right, above.second) - std::max(left, above.first);
        const int widthBelow = std::min(right, below.second) - std::max(left, below.first);
        const bool upwards = widthAbove >= widthBelow;
        const std::pair<int, int>& next = upwards ? above : below;
        if (upwards) {
            --top;
        } else {
            ++bottom;
        }
        left = std::max(left, next.first);
        right = std::min(right, next.second);
        if (static_cast<long long>(right - left) * (bottom - top) > _opaqueCore.Area()) {
            _opaqueCore = {left, top, right - left, bottom - top};
        }
    }
}

} // namespace Engine
