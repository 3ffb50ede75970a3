#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Base/Vector3.h"

#include <string>

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Effects {

// Outlined text popups under a UI layer: one that drifts up and fades, one that flies to a target.
// Fire-and-forget: each lives on an object "FloatingText" of its own and removes itself.
class FloatingText {
public:
    FloatingText() = delete;

    // The popup's rectangle; a larger text overflows it.
    static constexpr Engine::Vector2 BoxSize{420.0f, 120.0f};

    static void Spawn(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                      const std::string& text, Engine::Color color, int fontSize = 64, float duration = 1.1f);
    // With no target the popup drifts, for the duration given.
    static void SpawnFlyToTarget(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                                 const std::string& text, Engine::Color color,
                                 const Engine::Ref<Engine::RectTransform>& target, int fontSize = 64,
                                 float duration = 0.85f);

private:
    static void SpawnInternal(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                              const std::string& text, Engine::Color color, int fontSize, float duration,
                              const Engine::Ref<Engine::RectTransform>& target);
};

} // namespace Kelvaro::Effects
