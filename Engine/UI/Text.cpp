/*
 * Lays out a string in its rectangle and emits one textured quad per visible piece. Layout caches
 * the lines until the area or a layout field changes, and GlyphsAt caches their pictures for one
 * pixel scale. BuildQuads must call Layout before GlyphsAt, because GlyphsAt reads the cached
 * lines without checking them.
 */
#include "Engine/UI/Text.h"

#include "Engine/Render/FontLibrary.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector2 Text::AreaSize() const
{
    const RectTransform* rect = RectTransformNow();
    return rect != nullptr ? rect->GetRect().Size() : Vector2();
}

TextLayout::Settings Text::SettingsAt(int size) const
{
    return {font ? font : Font::Default(), size, fontStyle == FontStyle::Bold, supportRichText,
            horizontalOverflow == HorizontalWrapMode::Wrap, lineSpacing};
}

TextLayout Text::LayoutAt(int size, Vector2 area) const
{
    return TextLayout::Build(text, SettingsAt(size), area.x);
}

// Binary search for the largest size that fits, after trying the maximum. From 10 to 40 the first
// middle is 25. Rounding the middle up makes low = 10, high = 11 test 11, so the loop cannot
// stall. When nothing fits, the smallest size is returned.
int Text::BestFitSize(Vector2 area) const
{
    int low = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    int high = std::max(low, resizeTextMaxSize);
    auto fits = [&](int size) {
        const TextLayout layout = LayoutAt(size, area);
        // The 0.01 slack absorbs float rounding. Width is tested only without wrapping, where
        // nothing else limits a line.
        return layout.Height() <= area.y + 0.01f && (horizontalOverflow == HorizontalWrapMode::Wrap || layout.Width() <= area.x + 0.01f);
    };
    if (fits(high)) {
        return high;
    }
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

const TextLayout& Text::Layout() const
{
    const Vector2 area = AreaSize();
    if (_cacheValid && area == _cachedArea && LayoutFields() == _cachedFields) {
        return _cachedLayout;
    }
    _cachedSize = resizeTextForBestFit ? BestFitSize(area) : fontSize;
    _cachedLayout = LayoutAt(_cachedSize, area);
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        _cachedLayout.TruncateTo(area.y);
    }
    _cachedFields = LayoutFields();
    _cachedArea = area;
    _cacheValid = true;
    // The pictures are matched to pieces by index, so a new layout makes the old list useless.
    _glyphs.clear();
    _glyphScale = 0.0f;
    return _cachedLayout;
}

const std::vector<std::shared_ptr<const Texture>>& Text::GlyphsAt(float pixelScale) const
{
    if (_glyphScale == pixelScale && !_glyphs.empty()) {
        return _glyphs;
    }
    _glyphs.clear();
    for (const TextLayout::Line& line : _cachedLayout.Lines()) {
        for (const TextLayout::Piece& piece : line.pieces) {
            // A size 14 run at scale 1.5 is drawn at 21 pixels. A run below the minimum still
            // stores a null entry, which keeps the indices in step.
            const int pixelSize = static_cast<int>(std::lround(static_cast<float>(piece.run.pixelSize) * pixelScale));
            _glyphs.push_back(pixelSize < FontLibrary::MinPixelSize
                                  ? nullptr
                                  : FontLibrary::RenderRun(GlyphRun{piece.run.text, piece.run.file,
                                                                    std::min(pixelSize, FontLibrary::MaxPixelSize), 0.0f}));
        }
    }
    _glyphScale = pixelScale;
    return _glyphs;
}

int Text::UsedFontSize() const
{
    // Called for its side effect: it brings _cachedSize up to date.
    Layout();
    return _cachedSize;
}

void Text::BuildQuads(const Affine2D& localToScreen, float groupAlpha, std::vector<Quad>& out) const
{
    const RectTransform* transform = RectTransformNow();
    const float pixelScale = localToScreen.VerticalScale();
    if (transform == nullptr || text.empty() || pixelScale <= 0.0f) {
        return;
    }
    const TextLayout& layout = Layout();
    const std::vector<std::shared_ptr<const Texture>>& pictures = GlyphsAt(pixelScale);
    const Rect rect = transform->GetRect();
    const Color tint = DrawColor(groupAlpha);
    // Lines go down from the top edge. In a rectangle 100 high, 40 of text aligned to the middle
    // starts 30 below the top.
    float lineTop = rect.YMax() - (rect.height - layout.Height()) * VerticalFractionFromTop(alignment);
    std::size_t next = 0;
    for (const TextLayout::Line& line : layout.Lines()) {
        const float lineLeft = rect.x + (rect.width - line.width) * HorizontalFraction(alignment);
        for (const TextLayout::Piece& piece : line.pieces) {
            // The index advances before the null test, so a skipped piece does not shift the
            // pictures of later ones.
            const std::shared_ptr<const Texture>& glyphs = pictures[next++];
            if (!glyphs) {
                continue;
            }
            // Picture sizes are in pixels; dividing by the scale returns them to local units
            // before MakeQuad transforms them.
            const float width = static_cast<float>(glyphs->Width()) / pixelScale;
            const float height = static_cast<float>(glyphs->Height()) / pixelScale;
            // Lowers smaller pieces onto a shared baseline: line ascent 30 and piece ascent 12
            // give a drop of 18.
            const float top = lineTop - (line.ascent - piece.ascent);
            Quad quad = MakeQuad(localToScreen, Rect(lineLeft + piece.x, top - height, width, height), tint);
            quad.texture = glyphs;
            out.push_back(std::move(quad));
        }
        lineTop -= line.height;
    }
}

} // namespace Engine
