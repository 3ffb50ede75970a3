#pragma once

#include "Engine/Render/Font.h"
#include "Engine/UI/FontStyle.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/HorizontalWrapMode.h"
#include "Engine/UI/TextAnchor.h"
#include "Engine/UI/TextLayout.h"
#include "Engine/UI/VerticalWrapMode.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {

// A UTF-8 label laid out in its rectangle. Sizes are in canvas units; glyphs are drawn at the pixel size the
// canvas scale gives them, so text stays sharp at any window size.
class Text : public Graphic {
public:
    // Set in the scene.
    std::string text;
    std::shared_ptr<const Font> font = Font::Default();
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool supportRichText = true;
    float lineSpacing = 1.0f;

    void BuildQuads(const Affine2D& localToScreen, float groupAlpha, std::vector<Quad>& out) const override;
    // The lines as drawn in the current rectangle.
    const TextLayout& Layout() const;
    // The font size used: fontSize, or the one best fit chose.
    int UsedFontSize() const;

private:
    // The fields a layout depends on, live; and the copy the cached layout was made from.
    auto LayoutFields() const
    {
        return std::tie(text, font, fontSize, fontStyle, horizontalOverflow, verticalOverflow, resizeTextForBestFit,
                        resizeTextMinSize, resizeTextMaxSize, supportRichText, lineSpacing);
    }
    using LayoutFieldValues = std::tuple<std::string, std::shared_ptr<const Font>, int, FontStyle, HorizontalWrapMode,
                                         VerticalWrapMode, bool, int, int, bool, float>;

    Vector2 AreaSize() const;
    TextLayout::Settings SettingsAt(int size) const;
    TextLayout LayoutAt(int size, Vector2 area) const;
    int BestFitSize(Vector2 area) const;
    // The glyph pictures of the cached layout's pieces at this pixel scale, drawn once per layout and scale.
    const std::vector<std::shared_ptr<const Texture>>& GlyphsAt(float pixelScale) const;

    mutable LayoutFieldValues _cachedFields;
    mutable Vector2 _cachedArea;
    mutable TextLayout _cachedLayout;
    mutable int _cachedSize = 0;
    mutable bool _cacheValid = false;
    mutable std::vector<std::shared_ptr<const Texture>> _glyphs;
    mutable float _glyphScale = 0.0f;
};

} // namespace Engine
