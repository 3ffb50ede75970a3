#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Base/Vector3.h"

#include <memory>

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Effects {

// A banner picture that pops in over the board, drifts up and fades, then removes itself. It is always
// widthPx wide; its height follows the sprite's proportions.
class SpritePopup {
public:
    SpritePopup() = delete;

    static void Spawn(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                      const std::shared_ptr<const Engine::Sprite>& sprite, float widthPx = 700.0f,
                      float duration = 1.2f);
};

} // namespace Kelvaro::Effects
