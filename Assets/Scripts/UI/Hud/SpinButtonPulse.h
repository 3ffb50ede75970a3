#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Base/Vector2.h"

#include <tuple>

namespace Engine {
class Outline;
}

namespace Kelvaro::UI {

// Three blue outline layers that pulse around the spin button while a spin is due.
class SpinButtonPulse : public Engine::Component {
public:
    using RequiredComponents = std::tuple<Engine::RectTransform>;

    static constexpr const char* SpinButtonName = "SpinButton";
    static constexpr Engine::Color GlowColor{0.32f, 0.72f, 1.0f, 1.0f};
    static constexpr float PulsePeriod = 0.65f;
    static constexpr float MaxAlpha1 = 1.0f;
    static constexpr float MaxAlpha2 = 0.65f;
    static constexpr float MaxAlpha3 = 0.35f;

    // Once per run, after the first scene has loaded: puts the glow on that scene's spin button.
    static void AutoAttach();

    bool IsGlowing() const { return _isGlowing; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Outline> _glow1;
    Engine::Ref<Engine::Outline> _glow2;
    Engine::Ref<Engine::Outline> _glow3;
    Engine::Tween _glow1Tween;
    Engine::Tween _glow2Tween;
    Engine::Tween _glow3Tween;
    bool _isGlowing = false;

    Engine::Ref<Engine::Outline> MakeLayer(Engine::Vector2 distance);
    static Engine::Tween Pulse(const Engine::Ref<Engine::Outline>& layer, float peak, const Engine::Ref<Engine::GameObject>& owner);
    static bool ShouldGlow();
    void StartGlow();
    void StopGlow();
    void KillTweens();
    static Engine::Color WithAlpha(Engine::Color c, float a);
};

} // namespace Kelvaro::UI
