#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/Objects/SingletonSlot.h"

namespace Engine {
class Image;
}

namespace Kelvaro::Effects {

// The board's two colour effects: a short brightening of its background on each line clear, and a red
// border that breathes faster and stronger as the board fills beyond 70 percent.
class BoardEffects : public Engine::Component {
public:
    static constexpr const char* ObjectName = "BoardEffects_Auto";
    static constexpr float DangerThreshold = 0.7f;

    // --- Set in the scene ---
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> dangerBorder;

    static Engine::Ref<BoardEffects> Instance();
    // Start-up hook, after the first scene has loaded: that scene's board effects.
    static void AutoSpawn();

    void Pulse();
    // The board's fill fraction, kept clamped to 0..1; the border follows from the next frame.
    void SetDangerLevel(float fillPercent);
    float DangerLevel() const { return _dangerLevel; }
    // Forgets the resting colour; touches no colour.
    void SetBackground(Engine::Ref<Engine::Image> img);
    void SetDangerBorder(Engine::Ref<Engine::Image> img);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Engine::SingletonSlot<BoardEffects> _instance;

    void AutoFindBackground();
    Engine::Routine PulseCo();
    void UpdateDangerBorder();

    Engine::Color _backgroundOriginal = Engine::Color::Clear();
    bool _backgroundCaptured = false;
    float _dangerLevel = 0.0f;
    Engine::RoutineHandle _pulseCo;
};

} // namespace Kelvaro::Effects
