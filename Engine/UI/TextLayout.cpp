/*
 * Builds lines in three stages: ParseHardLines splits the text at newlines and size tags, Wrap
 * splits each hard line to the width, and Assemble shapes the segments and measures the result.
 * Segments carry text with one size between the stages, and Build runs the stages in that order.
 * Width, Height and TruncateTo then work on the finished lines alone.
 */
#include "Engine/UI/TextLayout.h"

#include "Engine/Render/FontLibrary.h"
#include "Engine/Text/Utf8.h"

#include <algorithm>
#include <charconv>

namespace Engine {

namespace {

constexpr std::string_view SizeOpen = "<size=";
constexpr std::string_view SizeClose = "</size>";

// Length of a "<size=N>" tag at `at` and its N, or 0 when there is none.
std::size_t SizeTagAt(std::string_view text, std::size_t at, int& size)
{
    if (text.substr(at, SizeOpen.size()) != SizeOpen) {
        return 0;
    }
    const std::size_t digits = at + SizeOpen.size();
    const std::size_t close = text.find('>', digits);
    if (close == std::string_view::npos) {
        return 0;
    }
    const auto [end, error] = std::from_chars(text.data() + digits, text.data() + close, size);
    // The number must fill the tag up to '>', so "<size=12px>", "<size=>" and "<size=0>" stay
    // ordinary text. "<size=20>" returns a length of 9.
    if (error != std::errc() || end != text.data() + close || size <= 0) {
        return 0;
    }
    return close + 1 - at;
}

float Measure(const TextLayout::Settings& settings, int size, std::string_view text)
{
    return FontLibrary::MeasureWidth(*settings.font, settings.bold, size, text);
}

} // namespace

// Open tags push a size and closing tags pop it, so tags nest and a size carries over a newline.
// At font size 14, "a<size=20>b</size>c" gives segments of 14, 20 and 14. Text that is empty or
// ends in a newline still gives a last empty line.
std::vector<std::vector<TextLayout::Segment>> TextLayout::ParseHardLines(std::string_view text, const Settings& settings)
{
    std::vector<std::vector<Segment>> lines(1);
    std::vector<int> sizes{settings.fontSize};
    auto append = [&](std::string_view piece) {
        auto& line = lines.back();
        // A segment starts only when text arrives at a different size, so an empty tag pair leaves
        // none behind.
        if (line.empty() || line.back().size != sizes.back()) {
            line.push_back({std::string(), sizes.back()});
        }
        line.back().text.append(piece);
    };
    for (std::size_t at = 0; at < text.size();) {
        int size = 0;
        if (settings.richText) {
            if (const std::size_t tag = SizeTagAt(text, at, size)) {
                sizes.push_back(size);
                at += tag;
                continue;
            }
            // The base size must stay on the stack for append to read; a closing tag with nothing
            // open is therefore kept as text.
            if (text.substr(at, SizeClose.size()) == SizeClose && sizes.size() > 1) {
                sizes.pop_back();
                at += SizeClose.size();
                continue;
            }
        }
        if (text[at] == '\n') {
            lines.emplace_back();
            ++at;
            continue;
        }
        const std::size_t start = at;
        // Advances by a whole character, so multi-byte sequences are not split.
        Utf8::Next(text, at);
        append(text.substr(start, at - start));
    }
    return lines;
}

// Greedy filling: each word goes on the current line if it fits, otherwise on a new one. The line
// list starts with one entry, so an empty hard line stays one empty line.
std::vector<std::vector<TextLayout::Segment>> TextLayout::Wrap(const std::vector<Segment>& hardLine, const Settings& settings,
                                                               float width)
{
    if (!settings.wrap) {
        return {hardLine};
    }
    std::vector<std::vector<Segment>> lines(1);
    float lineWidth = 0.0f;
    bool lineHasWord = false;
    auto append = [&](std::string_view piece, int size, float pieceWidth) {
        auto& line = lines.back();
        if (line.empty() || line.back().size != size) {
            line.push_back({std::string(), size});
        }
        line.back().text.append(piece);
        lineWidth += pieceWidth;
    };
    // Trims the spaces before the break, removing segments that become empty and going on into the
    // one before. For a segment of spaces only, find_last_not_of gives npos, and npos + 1 wraps to
    // 0, which erases it all. The final line does not pass through here and keeps its trailing
    // spaces.
    auto breakLine = [&] {
        auto& line = lines.back();
        while (!line.empty()) {
            std::string& last = line.back().text;
            last.erase(last.find_last_not_of(' ') + 1);
            if (!last.empty()) {
                break;
            }
            line.pop_back();
        }
        lines.emplace_back();
        lineWidth = 0.0f;
        lineHasWord = false;
    };
    for (const Segment& segment : hardLine) {
        const std::string_view text = segment.text;
        for (std::size_t at = 0; at < text.size();) {
            const bool space = text[at] == ' ';
            std::size_t end = space ? text.find_first_not_of(' ', at) : text.find(' ', at);
            end = end == std::string_view::npos ? text.size() : end;
            const std::string_view token = text.substr(at, end - at);
            at = end;
            const float tokenWidth = Measure(settings, segment.size, token);
            if (space) {
                // Spaces before the first word of a line are dropped when wrapping is on.
                if (lineHasWord) {
                    append(token, segment.size, tokenWidth);
                }
                continue;
            }
            // At width 100, a line of 70 and a word of 40 make 110, so the word moves down.
            // Requiring a word on the line prevents empty lines.
            if (lineHasWord && lineWidth + tokenWidth > width) {
                breakLine();
            }
            if (tokenWidth <= width) {
                append(token, segment.size, tokenWidth);
                lineHasWord = true;
                continue;
            }
            // A word wider than the whole line is split by character. The first character is
            // placed even when it is too wide by itself, so every pass makes progress and a width
            // of 0 gives one character per line.
            for (std::size_t c = 0; c < token.size();) {
                const std::size_t start = c;
                Utf8::Next(token, c);
                const std::string_view character = token.substr(start, c - start);
                const float characterWidth = Measure(settings, segment.size, character);
                if (lineHasWord && lineWidth + characterWidth > width) {
                    breakLine();
                }
                append(character, segment.size, characterWidth);
                lineHasWord = true;
            }
        }
    }
    return lines;
}

TextLayout::Line TextLayout::Assemble(const std::vector<Segment>& segments, const Settings& settings)
{
    Line line;
    // An empty line takes its height and ascent from the base font size, so blank lines keep their
    // space. Otherwise only the segments count, and a line set wholly in a smaller size is less
    // tall.
    float lineHeight = FontLibrary::LineHeight(*settings.font, settings.bold, settings.fontSize);
    line.ascent = segments.empty() ? FontLibrary::Ascent(*settings.font, settings.bold, settings.fontSize) : 0.0f;
    if (!segments.empty()) {
        lineHeight = 0.0f;
    }
    for (const Segment& segment : segments) {
        lineHeight = std::max(lineHeight, FontLibrary::LineHeight(*settings.font, settings.bold, segment.size));
        line.ascent = std::max(line.ascent, FontLibrary::Ascent(*settings.font, settings.bold, segment.size));
        for (GlyphRun& run : FontLibrary::Shape(*settings.font, settings.bold, segment.size, segment.text)) {
            // The line width so far is the piece's left edge, so it must be read before this run's
            // width is added.
            Piece piece{std::move(run), line.width, 0.0f};
            // Reads piece.run because run has already been moved from.
            piece.ascent = FontLibrary::Ascent(piece.run);
            line.width += piece.run.width;
            line.pieces.push_back(std::move(piece));
        }
    }
    // Spacing scales the height but not the ascent: 20 at 1.5 becomes 30, and the extra falls
    // below the text.
    line.height = lineHeight * settings.lineSpacing;
    return line;
}

TextLayout TextLayout::Build(std::string_view text, const Settings& settings, float wrapWidth)
{
    TextLayout layout;
    // Measuring and shaping dereference the font, so without one the layout has no lines.
    if (!settings.font) {
        return layout;
    }
    for (const auto& hardLine : ParseHardLines(text, settings)) {
        for (const auto& line : Wrap(hardLine, settings, wrapWidth)) {
            layout._lines.push_back(Assemble(line, settings));
        }
    }
    return layout;
}

float TextLayout::Width() const
{
    float width = 0.0f;
    for (const Line& line : _lines) {
        width = std::max(width, line.width);
    }
    return width;
}

float TextLayout::Height() const
{
    float height = 0.0f;
    for (const Line& line : _lines) {
        height += line.height;
    }
    return height;
}

void TextLayout::TruncateTo(float height)
{
    float bottom = 0.0f;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        // Lines of 20 in a height of 50 end at 20, 40 and 60, so two remain. A first line that is
        // too tall leaves none.
        bottom += _lines[i].height;
        if (bottom > height + 0.01f) {
            _lines.resize(i);
            return;
        }
    }
}

} // namespace Engine
