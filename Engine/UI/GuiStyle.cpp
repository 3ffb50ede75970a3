/*
 * Lays text out with the style's settings, using the default font when none is set; CalcHeight
 * measures that same layout.
 */
#include "Engine/UI/GuiStyle.h"

namespace Engine {

TextLayout GuiStyle::Layout(std::string_view text, float width) const
{
    return TextLayout::Build(text, {font ? font : Font::Default(), fontSize, fontStyle == FontStyle::Bold, false, wordWrap, 1.0f}, width);
}

float GuiStyle::CalcHeight(std::string_view text, float width) const
{
    return Layout(text, width).Height();
}

} // namespace Engine
