#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Render/PixelRect.h"
#include "Engine/Render/Texture.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// A picture cut from a texture, scaled to whole pixels and tinted, stored as packed alpha-red-green-blue words
// with each row split into spans of one kind, so drawing skips clear pixels and copies opaque ones outright.
class SpanImage {
public:
    enum class SpanKind : std::uint8_t { Clear, Opaque, Translucent };
    struct Span {
        int start = 0;
        int length = 0;
        SpanKind kind = SpanKind::Clear;
    };
    struct Tint {
        std::uint8_t r = 255;
        std::uint8_t g = 255;
        std::uint8_t b = 255;
    };

    // The uv part of the source (fractions, y up) at width x height by nearest pixel, colours times the tint.
    SpanImage(const Texture& source, const Rect& uv, int width, int height, Tint tint);
    // The source texel of each target column and each target row (lines counted down), colours times the tint.
    SpanImage(const Texture& source, const std::vector<int>& columns, const std::vector<int>& rows, Tint tint);

    // Source columns (or lines) sampled at pixel centres for each of count target pixels: start + (i + 0.5) *
    // step, held inside [0, limit).
    static std::vector<int> NearestSamples(float start, float step, int count, int limit);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::uint32_t* Row(int y) const { return &_pixels[static_cast<std::size_t>(y) * _width]; }
    const std::uint32_t* Pixels() const { return _pixels.get(); }
    // The spans of row y in order, covering it from left to right.
    const Span* SpansBegin(int y) const { return &_spans[_rowSpans[y]]; }
    const Span* SpansEnd(int y) const { return &_spans[_rowSpans[y + 1]]; }
    // A rectangle of opaque pixels around the middle, as large as a walk out from the middle row finds (the
    // whole inside of a rounded panel but its corner rows); empty when the middle pixel is not opaque.
    const PixelRect& OpaqueCore() const { return _opaqueCore; }

private:
    void SplitRowIntoSpans(const std::uint32_t* row);
    void RepeatLastRowSpans();
    void FindOpaqueCore();
    // The columns [first, second) of the opaque span of row y that holds column x; empty when it is not opaque.
    std::pair<int, int> OpaqueSpanAt(int y, int x) const;

    int _width;
    int _height;
    std::unique_ptr<std::uint32_t[]> _pixels;
    std::vector<Span> _spans;
    std::vector<std::size_t> _rowSpans;
    PixelRect _opaqueCore;
};

} // namespace Engine
