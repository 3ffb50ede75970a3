#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Render/Sprite.h"
#include "UI/Text/SpriteRow.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Kelvaro::UI {

// A short text drawn as a centred row of letter sprites A..Z; blanks leave a fixed gap.
class SpriteText : public Engine::Component {
public:
    using Letters = std::vector<std::shared_ptr<const Engine::Sprite>>;

    static constexpr int LetterCount = 26;

    // --- Set in the scene ---
    // Sprite for each letter A..Z (index 0 = 'A'). Length 26.
    Letters letters = Letters(LetterCount);
    float letterHeight = 80.0f;
    float letterSpacing = 6.0f;
    float spaceWidth = 30.0f;
    std::string text;

    const std::string& Text() const { return text; }
    void SetText(std::string s);
    void SetLetters(Letters sprites);
    void Configure(float height, float spacing, float spaceW);

protected:
    void OnEnable() override;

private:
    void Refresh();
    // Places the text's letter images; gives how many.
    std::size_t PlaceLetters();
    float CharacterWidth(char32_t character) const;

    SpriteRow _row;
};

} // namespace Kelvaro::UI
