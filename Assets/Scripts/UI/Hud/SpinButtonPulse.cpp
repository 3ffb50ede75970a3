/*
 * Makes the spin button glow while the game is idle with an empty tray. AutoAttach puts the
 * component on the button, Awake adds three outline layers at growing distances with zero alpha,
 * and Update polls the game state, starting or stopping the tweens only when the answer changes.
 * In between, the tweens animate the alpha on their own until they are killed.
 */
#include "UI/Hud/SpinButtonPulse.h"

#include "Core/GameState.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Outline.h"
#include "Gameplay/GameManager.h"

namespace Kelvaro::UI {

void SpinButtonPulse::AutoAttach()
{
    Engine::Ref<Engine::GameObject> spinButton = Engine::GameObject::Find(SpinButtonName);
    // A second component would add three more outlines to the same button.
    if (spinButton && !spinButton->GetComponent<SpinButtonPulse>()) {
        spinButton->AddComponent<SpinButtonPulse>();
    }
}

void SpinButtonPulse::Awake()
{
    _glow1 = MakeLayer({6.0f, -6.0f});
    _glow2 = MakeLayer({11.0f, -11.0f});
    _glow3 = MakeLayer({16.0f, -16.0f});
}

Engine::Ref<Engine::Outline> SpinButtonPulse::MakeLayer(Engine::Vector2 distance)
{
    Engine::Ref<Engine::Outline> layer = GetGameObject()->AddComponent<Engine::Outline>();
    layer->effectColor = WithAlpha(GlowColor, 0.0f);
    layer->effectDistance = distance;
    // The layer's alpha comes from the pulse alone, not multiplied by that of the button's
    // graphic.
    layer->useGraphicAlpha = false;
    return layer;
}

void SpinButtonPulse::Update()
{
    const bool glow = ShouldGlow();
    if (glow && !_isGlowing) {
        StartGlow();
    } else if (!glow && _isGlowing) {
        StopGlow();
    }
}

bool SpinButtonPulse::ShouldGlow()
{
    Engine::Ref<Gameplay::GameManager> manager = Gameplay::GameManager::Instance();
    if (!manager || !manager->State() || manager->Busy()) {
        return false;
    }
    return manager->State()->TrayEmpty();
}

void SpinButtonPulse::StartGlow()
{
    _isGlowing = true;
    _glow1Tween = Pulse(_glow1, MaxAlpha1, GetGameObject());
    _glow2Tween = Pulse(_glow2, MaxAlpha2, GetGameObject());
    _glow3Tween = Pulse(_glow3, MaxAlpha3, GetGameObject());
}

Engine::Tween SpinButtonPulse::Pulse(const Engine::Ref<Engine::Outline>& layer, float peak,
                                     const Engine::Ref<Engine::GameObject>& owner)
{
    if (!layer) {
        return {};
    }
    // One leg lasts half the period, 0.325 seconds, so the yoyo's way up and back takes 0.65. The
    // loop has no end of its own, and the link ties it to the owner's life.
    return Engine::Tweens::To<float>(
               [layer] { return layer ? layer->effectColor.a : 0.0f; },
               [layer](const float& alpha) {
                   if (layer) {
                       layer->effectColor = WithAlpha(GlowColor, alpha);
                   }
               },
               peak, PulsePeriod / 2.0f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetUnscaled()
        .SetLink(owner);
}

void SpinButtonPulse::StopGlow()
{
    _isGlowing = false;
    // Killed first, since a live tween would write its own alpha over the zero set below.
    KillTweens();
    for (const Engine::Ref<Engine::Outline>& layer : {_glow1, _glow2, _glow3}) {
        if (layer) {
            layer->effectColor = WithAlpha(GlowColor, 0.0f);
        }
    }
}

void SpinButtonPulse::OnDestroy()
{
    KillTweens();
}

void SpinButtonPulse::KillTweens()
{
    _glow1Tween.Kill(false);
    _glow2Tween.Kill(false);
    _glow3Tween.Kill(false);
}

Engine::Color SpinButtonPulse::WithAlpha(Engine::Color c, float a)
{
    return {c.r, c.g, c.b, a};
}

} // namespace Kelvaro::UI
