#pragma once

#include "Engine/Render/Sprite.h"
#include "UI/Text/GlyphSprites.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kelvaro::Effects {

// Popup art: words set in outlined gradient letters for the sprite popups, and a coin for the coin flights,
// loaded from the build's pictures (BakedArt) or drawn. White where the picture should take its image's tint.
class BannerSprites {
public:
    BannerSprites() = delete;

    // The word in one row of letters from the bold UI font, centred in a picture at least four times as wide
    // as tall; a space leaves a gap. None when no letter draws.
    static std::shared_ptr<const Engine::Sprite> Word(std::string_view text, const UI::GlyphSprites::Style& style);
    // A round white coin with a darker rim and a highlight, to be tinted gold.
    static std::shared_ptr<const Engine::Sprite> Coin();

private:
    static std::shared_ptr<const Engine::Texture> DrawWord(std::string_view text, const UI::GlyphSprites::Style& style);
    static std::string BakedName(std::string_view text, const UI::GlyphSprites::Style& style);
};

} // namespace Kelvaro::Effects
