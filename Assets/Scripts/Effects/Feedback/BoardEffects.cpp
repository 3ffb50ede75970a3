/*
 * Flashes the board's background and drives the alpha of a red danger border. Pulse finds a
 * background if none is set, remembers its resting colour and starts a routine that brightens it
 * and puts that colour back. The border needs no routine: Update recomputes it from the stored
 * danger level each frame. A singleton slot, claimed in Awake and released in OnDestroy, gives
 * other code access to the instance.
 */
#include "Effects/Feedback/BoardEffects.h"

#include "Effects/Feedback/BoardFrame.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/Routines/WaitForNextFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Kelvaro::Effects {

namespace {

constexpr float PulseSeconds = 0.18f;
constexpr float PulseBrightening = 0.18f;
constexpr float HiddenAlpha = 0.001f;
constexpr float CalmFrequency = 2.0f;
constexpr float FullFrequency = 6.5f;
constexpr float CalmAmplitude = 0.3f;
constexpr float FullAmplitude = 0.85f;
constexpr Engine::Color DangerRed{1.0f, 0.2f, 0.2f, 1.0f};

Engine::Ref<Engine::Image> ImageOfActiveObject(const char* name)
{
    // Empty both when no object has the name and when the object found has no Image.
    Engine::Ref<Engine::GameObject> found = Engine::GameObject::Find(name);
    return found ? found->GetComponent<Engine::Image>() : nullptr;
}

} // namespace

Engine::SingletonSlot<BoardEffects> BoardEffects::_instance;

Engine::Ref<BoardEffects> BoardEffects::Instance()
{
    return _instance.Get();
}

void BoardEffects::AutoSpawn()
{
    if (!_instance.Get()) {
        Engine::GameObject::Create(ObjectName)->AddComponent<BoardEffects>();
    }
}

void BoardEffects::Awake()
{
    if (!_instance.Claim(*this)) {
        return;
    }
}

void BoardEffects::OnDestroy()
{
    _instance.Release(*this);
}

void BoardEffects::SetDangerLevel(float fillPercent)
{
    _dangerLevel = std::clamp(fillPercent, 0.0f, 1.0f);
}

void BoardEffects::SetBackground(Engine::Ref<Engine::Image> img)
{
    background = std::move(img);
    _backgroundCaptured = false;
}

void BoardEffects::SetDangerBorder(Engine::Ref<Engine::Image> img)
{
    dangerBorder = std::move(img);
}

void BoardEffects::AutoFindBackground()
{
    // The board's frame is preferred. A name whose object lacks an Image is passed over, and
    // background stays as it was if neither fits.
    for (const char* name : {BoardFrame::Name, "Reels"}) {
        if (Engine::Ref<Engine::Image> image = ImageOfActiveObject(name)) {
            background = image;
            return;
        }
    }
}

void BoardEffects::Pulse()
{
    if (!background) {
        AutoFindBackground();
    }
    if (!background) {
        return;
    }
    // Captured once per background, not per pulse: a pulse that interrupts another would otherwise
    // take the half-brightened colour as the resting one.
    if (!_backgroundCaptured) {
        _backgroundOriginal = background->color;
        _backgroundCaptured = true;
    }
    StopRoutine(_pulseCo);
    _pulseCo = StartRoutine(PulseCo());
}

// On scaled time: a slow-motion beat stretches the flash with everything else.
Engine::Routine BoardEffects::PulseCo()
{
    float t = 0.0f;
    while (t < PulseSeconds) {
        t += Engine::Time::DeltaTime();
        const float p = std::clamp(t / PulseSeconds, 0.0f, 1.0f);
        // Half a sine wave: nothing added at the start, 0.18 per channel at 0.09 s, back to
        // nothing at 0.18 s. Alpha is left alone.
        const float k = std::sin(p * std::numbers::pi_v<float>) * PulseBrightening;
        if (background) {
            background->color = _backgroundOriginal + Engine::Color(k, k, k, 0.0f);
        }
        co_await Engine::WaitForNextFrame();
    }
    if (background) {
        // Sets the exact resting colour, free of rounding left by the sine.
        background->color = _backgroundOriginal;
    }
    _pulseCo = {};
}

void BoardEffects::Update()
{
    UpdateDangerBorder();
}

// The phase is the game clock times the frequency, worked out afresh each frame.
void BoardEffects::UpdateDangerBorder()
{
    if (!dangerBorder) {
        return;
    }
    if (_dangerLevel < DangerThreshold) {
        if (dangerBorder->color.a > HiddenAlpha) {
            dangerBorder->color.a = 0.0f;
        }
        return;
    }
    // At level 0.85, k is 0.5, which gives 4.25 breaths a second and a peak alpha of 0.575.
    // Exactly at the threshold k is 0, and the border already breathes at its calm setting.
    const float k = std::clamp((_dangerLevel - DangerThreshold) / (1.0f - DangerThreshold), 0.0f, 1.0f);
    const float frequency = CalmFrequency + (FullFrequency - CalmFrequency) * k;
    const float amplitude = CalmAmplitude + (FullAmplitude - CalmAmplitude) * k;
    const float wave = std::sin(Engine::Time::ScaledTime() * frequency * std::numbers::pi_v<float> * 2.0f);
    Engine::Color color = DangerRed;
    // Maps the wave from -1..1 to 0..1, so alpha runs between 0 and the amplitude.
    color.a = amplitude * (wave * 0.5f + 0.5f);
    dangerBorder->color = color;
}

} // namespace Kelvaro::Effects
