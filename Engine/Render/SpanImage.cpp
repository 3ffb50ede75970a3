#include "Engine/Render/SpanImage.h"

#include <algorithm>

namespace Engine {

namespace {

SpanImage::SpanKind KindOf(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    return alpha == 0 ? SpanImage::SpanKind::Clear : alpha == 255 ? SpanImage::SpanKind::Opaque : SpanImage::SpanKind::Translucent;
}

// Source columns (or rows) sampled at pixel centres for each of count target pixels.
std::vector<int> NearestSamples(float start, float step, int count, int limit)
{
    std::vector<int> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        samples[static_cast<std::size_t>(i)] = std::clamp(static_cast<int>(start + (static_cast<float>(i) + 0.5f) * step), 0, limit - 1);
    }
    return samples;
}

} // namespace

SpanImage::SpanImage(const Texture& source, const Rect& uv, int width, int height, Tint tint)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height)
{
    const float sourceWidth = static_cast<float>(source.Width());
    const float sourceHeight = static_cast<float>(source.Height());
    const std::vector<int> columns =
        NearestSamples(uv.x * sourceWidth, uv.width * sourceWidth / static_cast<float>(width), width, source.Width());
    const std::vector<int> rows =
        NearestSamples((1.0f - uv.YMax()) * sourceHeight, uv.height * sourceHeight / static_cast<float>(height), height, source.Height());
    const std::uint8_t* from = source.Pixels().data();
    std::uint32_t* out = _pixels.data();
    for (int row : rows) {
        const std::uint8_t* line = from + static_cast<std::size_t>(row) * source.Width() * 4;
        for (int column : columns) {
            const std::uint8_t* in = line + static_cast<std::size_t>(column) * 4;
            *out++ = static_cast<std::uint32_t>(in[3]) << 24 | static_cast<std::uint32_t>(in[0] * tint.r / 255) << 16 |
                     static_cast<std::uint32_t>(in[1] * tint.g / 255) << 8 | static_cast<std::uint32_t>(in[2] * tint.b / 255);
        }
    }
    SplitRowsIntoSpans();
    FindOpaqueCore();
}

void SpanImage::SplitRowsIntoSpans()
{
    _rowSpans.reserve(static_cast<std::size_t>(_height) + 1);
    for (int y = 0; y < _height; ++y) {
        _rowSpans.push_back(_spans.size());
        const std::uint32_t* row = Row(y);
        for (int x = 0; x < _width;) {
            const SpanKind kind = KindOf(row[x]);
            int end = x + 1;
            while (end < _width && KindOf(row[end]) == kind) {
                ++end;
            }
            _spans.push_back({x, end - x, kind});
            x = end;
        }
    }
    _rowSpans.push_back(_spans.size());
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
