#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Base/Vector3.h"

#include <array>
#include <optional>

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Effects {

class ConfettiRunner;

// A burst of small coloured squares that shoot out of a point under a UI layer, fall, spin and fade
// within 0.7 s. Each piece is an object of its own, moved by a routine on the layer's one runner.
class Confetti {
public:
    static constexpr std::array<Engine::Color, 7> DefaultPalette{{
        {1.0f, 0.3f, 0.3f, 1.0f},
        {1.0f, 0.6f, 0.2f, 1.0f},
        {1.0f, 0.92f, 0.3f, 1.0f},
        {0.3f, 0.85f, 0.45f, 1.0f},
        {0.3f, 0.7f, 1.0f, 1.0f},
        {0.65f, 0.4f, 1.0f, 1.0f},
        {1.0f, 0.55f, 0.85f, 1.0f},
    }};
    static constexpr float LifeSeconds = 0.7f;
    static constexpr float Gravity = 1400.0f;

    Confetti() = delete;

    // No tint: each piece takes a random colour of the palette. Nothing without a layer or for count < 1.
    static void Burst(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 sourceWorldPos, int count,
                      std::optional<Engine::Color> tint = std::nullopt);

private:
    static Engine::Ref<ConfettiRunner> RunnerOf(const Engine::Ref<Engine::RectTransform>& parentLayer);
    static Engine::Routine SpawnOne(Engine::Ref<Engine::RectTransform> parentLayer, Engine::Vector3 sourceWorldPos,
                                    Engine::Color color);
};

} // namespace Kelvaro::Effects
