#pragma once

#include "Engine/Render/Font.h"
#include "Engine/Render/GlyphRun.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Breaks a text into lines of glyph runs in canvas units. Rich text understands <size=N>...</size>; any
// other tag is ordinary text. Wrapping breaks at spaces, and inside a word only when the word alone is
// wider than the line.
class TextLayout {
public:
    struct Settings {
        std::shared_ptr<const Font> font;
        int fontSize = 14;
        bool bold = false;
        bool richText = true;
        bool wrap = false;
        float lineSpacing = 1.0f;
    };
    struct Piece {
        GlyphRun run;
        float x = 0.0f;
        float ascent = 0.0f;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
        float height = 0.0f;
        float ascent = 0.0f;
    };

    static TextLayout Build(std::string_view text, const Settings& settings, float wrapWidth);

    const std::vector<Line>& Lines() const { return _lines; }
    float Width() const;
    float Height() const;
    // Keeps the first lines whose bottom lies within the height.
    void TruncateTo(float height);

private:
    struct Segment {
        std::string text;
        int size = 0;
    };

    static std::vector<std::vector<Segment>> ParseHardLines(std::string_view text, const Settings& settings);
    static std::vector<std::vector<Segment>> Wrap(const std::vector<Segment>& hardLine, const Settings& settings, float width);
    static Line Assemble(const std::vector<Segment>& segments, const Settings& settings);

    std::vector<Line> _lines;
};

} // namespace Engine
