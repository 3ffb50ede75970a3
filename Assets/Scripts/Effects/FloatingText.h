#pragma once

#include "Engine/Color.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Vector3.h"

#include <string>

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Effects {

// Outlined text popups: one that drifts up and fades, one that flies to a target.
class FloatingText : public Engine::Component {
public:
    static void Spawn(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                      const std::string& text, Engine::Color color, int fontSize, float duration);
    static void SpawnFlyToTarget(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                                 const std::string& text, Engine::Color color,
                                 const Engine::Ref<Engine::RectTransform>& target, int fontSize, float duration);
};

} // namespace Kelvaro::Effects
