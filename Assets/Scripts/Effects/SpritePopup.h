#pragma once

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Vector3.h"

#include <memory>

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Effects {

// A sprite that drifts up and fades at a world position.
class SpritePopup : public Engine::Component {
public:
    static void Spawn(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                      const std::shared_ptr<const Engine::Sprite>& sprite, float width, float duration);
};

} // namespace Kelvaro::Effects
