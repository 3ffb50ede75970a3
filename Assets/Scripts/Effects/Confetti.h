#pragma once

#include "Engine/Color.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Vector3.h"

#include <optional>

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Effects {

// A burst of confetti pieces under a UI layer.
class Confetti : public Engine::Component {
public:
    // No tint: the pieces take random colours of the confetti's own palette.
    static void Burst(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos, int count,
                      std::optional<Engine::Color> tint = std::nullopt);
};

} // namespace Kelvaro::Effects
