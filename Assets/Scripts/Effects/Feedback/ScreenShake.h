#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/Objects/SingletonSlot.h"
#include "Engine/Base/Vector2.h"

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Effects {

// Shakes one UI rectangle (the board frame) along a damped, randomly phased swing for clears and game
// over, and puts it back exactly at rest. One live shaker per scene; the newest shake always wins.
class ScreenShake : public Engine::Component {
public:
    static constexpr const char* ObjectName = "ScreenShake_Auto";

    // --- Set in the scene ---
    Engine::Ref<Engine::RectTransform> target;

    // The shaker of the current scene, or empty.
    static Engine::Ref<ScreenShake> Instance();
    // The scene's shaker, made on an object "ScreenShake_Auto" when there is none.
    static Engine::Ref<ScreenShake> EnsureInstance();
    // Start-up hook, after the first scene has loaded: that scene's shaker.
    static void AutoSpawn();

    // Forgets the rest position; moves nothing.
    void SetTarget(Engine::Ref<Engine::RectTransform> rt);
    Engine::Ref<Engine::RectTransform> Target() const { return target; }

    void Shake(float intensity, float duration);
    void ShakeForPlace();
    void ShakeForClear(int linesCleared);
    void ShakeForPower();
    void ShakeForGameOver();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::SingletonSlot<ScreenShake> _instance;

    void EnsureTarget();
    Engine::Routine ShakeCo(float intensity, float duration);

    Engine::Vector2 _origin;
    bool _originCaptured = false;
    Engine::RoutineHandle _shakeCo;
};

} // namespace Kelvaro::Effects
