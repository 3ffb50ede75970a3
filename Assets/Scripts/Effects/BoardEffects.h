#pragma once

#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Kelvaro::Effects {

// The board background's pulse and the danger border.
class BoardEffects : public Engine::Component {
public:
    static Engine::Ref<BoardEffects> Instance();

    void Pulse();
    // The board's fill fraction, kept clamped to 0..1.
    void SetDangerLevel(float fillFraction);
    float DangerLevel() const { return _dangerLevel; }

protected:
    void Awake() override;

private:
    static Engine::Ref<BoardEffects> _instance;
    float _dangerLevel = 0.0f;
};

} // namespace Kelvaro::Effects
