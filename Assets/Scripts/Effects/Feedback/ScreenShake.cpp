/*
 * Offsets one UI rectangle every frame by a swing that dies away, then returns it to its stored
 * rest position. The presets for clears, power and game over differ only in strength and length;
 * they go through Shake, which looks for a target when none is set, stops the running routine and
 * starts a new one. The rest position is captured at a target's first shake and reused by later
 * ones. The component claims a shared slot on waking and releases it on destruction.
 */
#include "Effects/Feedback/ScreenShake.h"

#include "Effects/Feedback/BoardFrame.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Routines/WaitForNextFrame.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kelvaro::Effects {

namespace {

// Swing rates of the two axes in radians per second: close but unequal, for a Lissajous-like path.
constexpr float SwingX = 47.0f;
constexpr float SwingY = 53.0f;
constexpr float MaxPhase = 1000.0f;

Engine::Ref<Engine::RectTransform> ActiveRectNamed(const char* name)
{
    // The result is empty when the name is not found or the object's transform is not a UI
    // rectangle.
    Engine::Ref<Engine::GameObject> found = Engine::GameObject::Find(name);
    return found ? Engine::RefCast<Engine::RectTransform>(found->GetTransform()) : nullptr;
}

Engine::Ref<Engine::RectTransform> FirstLiveCanvasRect()
{
    for (const Engine::Ref<Engine::Canvas>& canvas : Engine::GameObject::FindObjectsOfType<Engine::Canvas>()) {
        if (!canvas->IsActiveAndEnabled()) {
            continue;
        }
        if (auto rect = Engine::RefCast<Engine::RectTransform>(canvas->GetTransform())) {
            return rect;
        }
    }
    return nullptr;
}

} // namespace

Engine::SingletonSlot<ScreenShake> ScreenShake::_instance;

Engine::Ref<ScreenShake> ScreenShake::Instance()
{
    return _instance.Get();
}

Engine::Ref<ScreenShake> ScreenShake::EnsureInstance()
{
    if (!_instance.Get()) {
        // The new component claims the slot in Awake, so the slot is read again below.
        Engine::GameObject::Create(ObjectName)->AddComponent<ScreenShake>();
    }
    return _instance.Get();
}

void ScreenShake::AutoSpawn()
{
    EnsureInstance();
}

void ScreenShake::Awake()
{
    if (!_instance.Claim(*this)) {
        return;
    }
}

void ScreenShake::OnDestroy()
{
    _instance.Release(*this);
}

void ScreenShake::SetTarget(Engine::Ref<Engine::RectTransform> rt)
{
    target = std::move(rt);
    // The stored rest position belongs to the previous target; keeping it would move the new
    // rectangle to the old one's place.
    _originCaptured = false;
}

void ScreenShake::ShakeForPlace() {}

void ScreenShake::ShakeForClear(int linesCleared)
{
    if (linesCleared < 1) {
        return;
    }
    // Four or more lines share the strongest shake.
    switch (linesCleared) {
    case 1:
        Shake(30.0f, 0.32f);
        break;
    case 2:
        Shake(48.0f, 0.42f);
        break;
    case 3:
        Shake(64.0f, 0.50f);
        break;
    default:
        Shake(80.0f, 0.62f);
        break;
    }
}

void ScreenShake::ShakeForPower()
{
    Shake(42.0f, 0.45f);
}

void ScreenShake::ShakeForGameOver()
{
    Shake(54.0f, 0.70f);
}

void ScreenShake::Shake(float intensity, float duration)
{
    // The smaller value decides, so zero or less in either one starts nothing, and ShakeCo never
    // divides by a zero duration.
    if (std::min(intensity, duration) <= 0.0f) {
        return;
    }
    EnsureTarget();
    if (!target) {
        return;
    }
    // Two routines at once would overwrite each other's position every frame.
    StopRoutine(_shakeCo);
    _shakeCo = StartRoutine(ShakeCo(intensity, duration));
}

void ScreenShake::EnsureTarget()
{
    if (target) {
        return;
    }
    for (const char* name : {BoardFrame::Name, "Grid", "Reels"}) {
        if (Engine::Ref<Engine::RectTransform> found = ActiveRectNamed(name)) {
            target = found;
            return;
        }
    }
    target = FirstLiveCanvasRect();
    if (!target) {
        Engine::Log::Warning("[ScreenShake] No GridFrame/Reels/Canvas found — shake will be a no-op");
    }
}

// Runs on unscaled time, so a slow-motion beat never stretches it.
Engine::Routine ScreenShake::ShakeCo(float intensity, float duration)
{
    // A shake that cuts off another starts while the target is displaced; capturing again here
    // would make that offset the new rest position.
    if (!_originCaptured) {
        _origin = target->AnchoredPosition();
        _originCaptured = true;
    }
    float t = 0.0f;
    const float seed = Engine::Random::Range(0.0f, MaxPhase);
    while (t < duration) {
        t += Engine::Time::UnscaledDeltaTime();
        const float p = std::clamp(t / duration, 0.0f, 1.0f);
        // Squared falloff: halfway through, 0.25 is left, so a shake of intensity 30 reaches at
        // most 7.5 on each axis.
        const float damp = (1.0f - p) * (1.0f - p);
        const float ox = std::sin((seed + t) * SwingX) * intensity * damp;
        const float oy = std::cos((seed + t) * SwingY) * intensity * damp;
        if (target) {
            target->SetAnchoredPosition(_origin + Engine::Vector2(ox, oy));
        }
        co_await Engine::WaitForNextFrame();
    }
    if (target) {
        target->SetAnchoredPosition(_origin);
    }
    _shakeCo = {};
}

} // namespace Kelvaro::Effects
