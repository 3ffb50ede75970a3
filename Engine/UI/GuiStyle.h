#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Render/Font.h"
#include "Engine/UI/FontStyle.h"
#include "Engine/UI/TextAnchor.h"
#include "Engine/UI/TextLayout.h"

#include <memory>
#include <string_view>

namespace Engine {

// How the debug GUI draws a text: font, size in pixels, weight, colour, wrapping and alignment.
struct GuiStyle {
    std::shared_ptr<const Font> font = Font::Default();
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color textColor = Color::White();
    bool wordWrap = false;
    TextAnchor alignment = TextAnchor::UpperLeft;

    TextLayout Layout(std::string_view text, float width) const;
    // Height of the text laid out at this width (wrapped when wordWrap is set).
    float CalcHeight(std::string_view text, float width) const;
};

} // namespace Engine
