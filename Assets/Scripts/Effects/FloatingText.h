#pragma once

#include "Engine/Color.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"
#include "Engine/Vector3.h"

#include <string>

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Effects {

// Outlined text popups: one that drifts up and fades, one that flies to a target. Each lives on an
// object of its own under the layer and removes itself when its time is up.
class FloatingText : public Engine::Component {
public:
    static void Spawn(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                      const std::string& text, Engine::Color color, int fontSize, float duration);
    static void SpawnFlyToTarget(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                                 const std::string& text, Engine::Color color,
                                 const Engine::Ref<Engine::RectTransform>& target, int fontSize, float duration);

protected:
    void Start() override;

private:
    float _duration = 0.0f;

    Engine::Routine ExpireAfterDuration();
};

} // namespace Kelvaro::Effects
