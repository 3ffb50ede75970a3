#pragma once

#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Effects {

// Shakes one UI rectangle (the board frame) for placements, clears and game over.
class ScreenShake : public Engine::Component {
public:
    // The shaker of the current scene, or empty.
    static Engine::Ref<ScreenShake> Instance();
    // The scene's shaker, made on an object "ScreenShake_Auto" when there is none.
    static Engine::Ref<ScreenShake> EnsureInstance();

    void SetTarget(Engine::Ref<Engine::RectTransform> target);
    Engine::Ref<Engine::RectTransform> Target() const { return _target; }

    void ShakeForPlace();
    void ShakeForClear(int lines);
    void ShakeForGameOver();

protected:
    void Awake() override;

private:
    static Engine::Ref<ScreenShake> _instance;
    Engine::Ref<Engine::RectTransform> _target;
};

} // namespace Kelvaro::Effects
