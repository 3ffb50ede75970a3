#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class Transform;
}

namespace Kelvaro::UI {

// A short side-to-side wobble that answers a refused tap, so a refusal never looks like a dead button.
// It turns about the upright rest, so wobbles that overlap still leave the target upright.
class RefusalShake {
public:
    static constexpr float Seconds = 0.3f;
    static constexpr float Degrees = 7.0f;

    static void Play(const Engine::Ref<Engine::Transform>& target);
};

} // namespace Kelvaro::UI
