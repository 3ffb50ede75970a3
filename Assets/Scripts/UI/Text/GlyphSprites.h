#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Render/Sprite.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Kelvaro::UI {

// Digit and letter sprites drawn at run time from the bold UI font: a vertical colour gradient inside a
// dark outline. Each set is made once and shared.
class GlyphSprites {
public:
    using Sprites = std::vector<std::shared_ptr<const Engine::Sprite>>;

    struct Style {
        Engine::Color top;
        Engine::Color bottom;
        Engine::Color outline;
        int outlinePixels = 4;
    };

    static constexpr int PixelSize = 96;

    // 0..9 in gold, for the score and the score popups.
    static const Sprites& GoldDigits();
    // 0..9 in white, for balances.
    static const Sprites& WhiteDigits();
    // A..Z in gold.
    static const Sprites& GoldLetters();

    // One sprite per character, all cut to the same height so that a row lines up; an entry is empty
    // when the font cannot draw its character.
    static Sprites Make(std::string_view characters, const Style& style);

    static Style Gold();
    static Style White();
};

} // namespace Kelvaro::UI
