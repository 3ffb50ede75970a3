#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Base/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Effects {

// The score popup of a line clear: a gold "+" and the points in digit sprites, with an optional caption
// above, that flies into the score (or drifts up without a target) and removes itself.
class FloatingScore {
public:
    using Digits = std::vector<std::shared_ptr<const Engine::Sprite>>;

    static constexpr float Width = 560.0f;
    static constexpr float CaptionHeight = 60.0f;
    static constexpr float CaptionDrop = 70.0f;
    static constexpr float PlusWidth = 60.0f;
    // Estimated width of one character of the number, in digit heights.
    static constexpr float CharacterWidth = 0.65f;

    FloatingScore() = delete;

    // An empty caption shows no caption line. Nothing without a layer or ten digit sprites.
    static void Spawn(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos, int points,
                      const Digits& goldDigits, const Engine::Ref<Engine::RectTransform>& flyTarget = nullptr,
                      const std::string& caption = "", float durationSec = 1.0f, float digitHeight = 130.0f);
};

} // namespace Kelvaro::Effects
