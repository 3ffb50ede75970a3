/*
 * Draws a text as a centred row of letter sprites, reusing the images its SpriteRow keeps. Each
 * setter stores its values and redraws at once, as does enabling the component. A redraw
 * upper-cases the text, measures each unit and places those that have a sprite. Sprites are found
 * by their distance from 'A', so letters must be in alphabetical order from there.
 */
#include "UI/Text/SpriteText.h"

#include "Engine/Text/TextFormat.h"
#include "Engine/Text/Utf8.h"
#include "UI/Text/SpriteRow.h"

#include <algorithm>
#include <utility>

namespace Kelvaro::UI {

namespace {

// The text as 16-bit units: a character beyond the basic plane counts as its two surrogate halves.
std::vector<char32_t> Utf16Units(std::string_view text)
{
    std::vector<char32_t> units;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const char32_t codePoint = Engine::Utf8::Next(text, offset);
        if (codePoint >= 0x10000) {
            // The upper ten bits go into the first half and the lower ten into the second: U+1F600
            // becomes D83D and DE00.
            units.push_back(0xD800 + ((codePoint - 0x10000) >> 10));
            units.push_back(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            units.push_back(codePoint);
        }
    }
    return units;
}

} // namespace

void SpriteText::OnEnable()
{
    Refresh();
}

void SpriteText::SetText(std::string s)
{
    text = std::move(s);
    Refresh();
}

void SpriteText::SetLetters(Letters sprites)
{
    letters = std::move(sprites);
    Refresh();
}

void SpriteText::Configure(float height, float spacing, float spaceW)
{
    letterHeight = height;
    letterSpacing = spacing;
    spaceWidth = spaceW;
    Refresh();
}

float SpriteText::CharacterWidth(char32_t character) const
{
    if (character == U' ') {
        return spaceWidth;
    }
    // 'C' gives 2, while '5' gives 53 - 65 = -12 and is turned away below, like anything past the
    // last sprite.
    const int index = static_cast<int>(character) - static_cast<int>(U'A');
    if (index < 0 || index >= static_cast<int>(letters.size()) || !letters[static_cast<std::size_t>(index)]) {
        return 0.0f;
    }
    const Engine::Rect& rect = letters[static_cast<std::size_t>(index)]->PixelRect();
    // The sprite's proportions at the letter height: 50 by 100 at height 40 is 20 wide. The max
    // keeps a zero height from dividing.
    return rect.width / std::max(1.0f, rect.height) * letterHeight;
}

void SpriteText::Refresh()
{
    _row.RemoveForeignChildren(GetTransform());
    _row.HideFrom(PlaceLetters());
}

std::size_t SpriteText::PlaceLetters()
{
    if (text.empty() || letters.empty()) {
        return 0;
    }
    const std::vector<char32_t> s = Utf16Units(Engine::TextFormat::ToUpperInvariant(text));
    const std::vector<float> widths = SpriteRow::Widths(s, [this](char32_t character) { return CharacterWidth(character); });
    std::size_t placed = 0;
    float x = -SpriteRow::Span(widths, letterSpacing) / 2.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float w = widths[i];
        // A width above zero means CharacterWidth found a sprite, so the index below is in range.
        // A space can have a width without a sprite and has to be excluded by itself.
        if (w > 0.0f && s[i] != U' ') {
            const auto& sprite = letters[static_cast<std::size_t>(s[i] - U'A')];
            std::string name = "L_";
            Engine::Utf8::Append(name, s[i]);
            _row.Place(GetTransform(), placed++, name, {w, letterHeight}, {x + w / 2.0f, 0.0f}, sprite, true);
        }
        x += w;
        // No gap follows the last letter, in step with Span, which the centred start was worked
        // out from.
        if (i + 1 < s.size()) {
            x += letterSpacing;
        }
    }
    return placed;
}

} // namespace Kelvaro::UI
