#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Base/Vector3.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}

namespace Kelvaro::Effects {

// Animates a popup object once and removes it: it grows with an overshoot and drifts up while fading,
// or, with a fly target, hops up and jumps onto the target while shrinking. The spawner adds it to an
// active object with a rectangle transform (and a canvas group for the fade) and sets its fields in the
// same call; the object's world position at the start step is where the popup starts.
class FloatingTextAnim : public Engine::Component {
public:
    static constexpr float DriftRise = 140.0f;
    static constexpr float PopRise = 80.0f;
    static constexpr float JumpPower = 60.0f;
    static constexpr float DestroyGrace = 0.05f;

    // --- Set by the spawner ---
    float duration = 1.1f;
    Engine::Ref<Engine::RectTransform> flyTarget;

protected:
    void Awake() override;
    void Start() override;

private:
    void PlayDrift(Engine::Vector3 start);
    void PlayFlyToTarget(Engine::Vector3 start);
    void FlyOnto(Engine::Ref<Engine::RectTransform> target, float flySeconds);
    // Runs on unscaled time, so slow motion never keeps a popup on screen longer.
    void DestroyAfterDuration();

    Engine::Ref<Engine::CanvasGroup> _cg;
    Engine::Ref<Engine::RectTransform> _rt;
};

} // namespace Kelvaro::Effects
