#include "Engine/UI/Text.h"

#include "Engine/Render/FontLibrary.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Text::Key Text::CurrentKey() const
{
    Ref<RectTransform> rect = GetRectTransform();
    const Vector2 size = rect ? rect->GetRect().Size() : Vector2();
    return {text,           font,          fontSize,  fontStyle,       horizontalOverflow, verticalOverflow, resizeTextForBestFit,
            resizeTextMinSize, resizeTextMaxSize, supportRichText, lineSpacing, size};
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

int Text::BestFitSize(Vector2 area) const
{
    int low = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    int high = std::max(low, resizeTextMaxSize);
    auto fits = [&](int size) {
        const TextLayout layout = LayoutAt(size, area);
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
    Key key = CurrentKey();
    if (_cacheValid && key == _cachedKey) {
        return _cachedLayout;
    }
    _cachedSize = key.bestFit ? BestFitSize(key.size) : key.fontSize;
    _cachedLayout = LayoutAt(_cachedSize, key.size);
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        _cachedLayout.TruncateTo(key.size.y);
    }
    _cachedKey = std::move(key);
    _cacheValid = true;
    return _cachedLayout;
}

int Text::UsedFontSize() const
{
    Layout();
    return _cachedSize;
}

void Text::BuildQuads(const Affine2D& localToScreen, float groupAlpha, std::vector<Quad>& out) const
{
    Ref<RectTransform> transform = GetRectTransform();
    const float pixelScale = localToScreen.VerticalScale();
    if (!transform || text.empty() || pixelScale <= 0.0f) {
        return;
    }
    const TextLayout& layout = Layout();
    const Rect rect = transform->GetRect();
    const Color tint = DrawColor(groupAlpha);
    float lineTop = rect.YMax() - (rect.height - layout.Height()) * VerticalFractionFromTop(alignment);
    for (const TextLayout::Line& line : layout.Lines()) {
        const float lineLeft = rect.x + (rect.width - line.width) * HorizontalFraction(alignment);
        for (const TextLayout::Piece& piece : line.pieces) {
            const int pixelSize = static_cast<int>(std::lround(static_cast<float>(piece.run.pixelSize) * pixelScale));
            if (pixelSize < FontLibrary::MinPixelSize) {
                continue;
            }
            std::shared_ptr<const Texture> glyphs =
                FontLibrary::RenderRun(GlyphRun{piece.run.text, piece.run.file, std::min(pixelSize, FontLibrary::MaxPixelSize), 0.0f});
            if (!glyphs) {
                continue;
            }
            const float width = static_cast<float>(glyphs->Width()) / pixelScale;
            const float height = static_cast<float>(glyphs->Height()) / pixelScale;
            const float top = lineTop - (line.ascent - piece.ascent);
            Quad quad = MakeQuad(localToScreen, Rect(lineLeft + piece.x, top - height, width, height), tint);
            quad.texture = std::move(glyphs);
            out.push_back(std::move(quad));
        }
        lineTop -= line.height;
    }
}

} // namespace Engine
