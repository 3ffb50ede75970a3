/*
 * Shows each jackpot meter on its pill and draws attention to those that are nearly full or have
 * just been singled out. Bind writes the prize, bar width, bar colour and name from the state; the
 * glint is computed from the clock at that moment, so it moves only while Bind is called
 * repeatedly. PulseTier is independent of this and runs its own routine over several frames.
 */
#include "UI/Hud/JackpotLadderController.h"

#include "Core/GameState.h"
#include "Engine/Base/Log.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/Routines/WaitForNextFrame.h"
#include "UI/Hud/WidthFill.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

namespace Kelvaro::UI {

void JackpotLadderController::Bind(const Core::GameState& state)
{
    try {
        for (const Pill& pill : pills) {
            BindPill(pill, state);
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[JackpotLadder] Bind failed: ") + error.what());
    }
}

void JackpotLadderController::BindPill(const Pill& pill, const Core::GameState& state)
{
    const Core::JackpotState* meter = state.GetJackpot(pill.tier);
    // A tier without a meter leaves its pill as it was.
    if (meter == nullptr) {
        return;
    }
    if (pill.valueText) {
        pill.valueText->text = Engine::TextFormat::GroupDigits(meter->Value);
    }
    if (pill.fillBar && pill.fillBar->GetRectTransform()) {
        const float fill = meter->FillPercent();
        WidthFill::Apply(pill.fillBar, fill);
        Tint(pill.fillBar, fill);
    }
    if (pill.nameText) {
        pill.nameText->text = Engine::TextFormat::ToUpperInvariant(Core::ToString(pill.tier));
    }
}

// Near full the bar glints toward gold, faster the fuller it is; below that it shows its own colour again.
void JackpotLadderController::Tint(const Engine::Ref<Engine::Image>& bar, float fill)
{
    const Engine::Color rest = RestColor(bar);
    if (fill < NearFull) {
        bar->color = rest;
        return;
    }
    // Maps the range from 0.8 to full onto 0 to 1. At 0.9, k is 0.5, giving 3.5 glints a second
    // that reach at most 75% gold; a full bar gives 5 a second and reaches pure gold.
    const float k = std::clamp((fill - NearFull) / (1.0f - NearFull), 0.0f, 1.0f);
    const float frequency = 2.0f + 3.0f * k;
    const float pulse = 0.5f + 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * frequency * Engine::Time::ScaledTime());
    const float amount = std::clamp(pulse * (0.5f + 0.5f * k), 0.0f, 1.0f);
    // Takes the bar's own alpha, so the glint changes hue but not transparency.
    const Engine::Color gold(Gold.r, Gold.g, Gold.b, rest.a);
    bar->color = Engine::Color::LerpUnclamped(rest, gold, amount);
}

Engine::Color JackpotLadderController::RestColor(const Engine::Ref<Engine::Image>& bar)
{
    for (const auto& [known, color] : _barRestColors) {
        if (known == bar) {
            return color;
        }
    }
    // First sight of this bar: its colour is still untinted because Tint asks here before writing
    // any.
    _barRestColors.emplace_back(bar, bar->color);
    return bar->color;
}

void JackpotLadderController::PulseTier(Core::JackpotTier tier)
{
    for (const Pill& pill : pills) {
        if (pill.tier == tier) {
            StartRoutine(PulseRoutine(pill));
        }
    }
}

// The pill is taken by value because the routine outlives the call; a reference could dangle if
// the list changed between frames.
Engine::Routine JackpotLadderController::PulseRoutine(Pill pill)
{
    if (!pill.valueText) {
        co_return;
    }
    // Scales the parent so that everything under it moves together, or the text alone when no such
    // parent exists.
    Engine::Ref<Engine::RectTransform> target = Engine::RefCast<Engine::RectTransform>(pill.valueText->GetTransform()->Parent());
    if (!target) {
        target = pill.valueText->GetRectTransform();
    }
    if (!target) {
        co_return;
    }
    const Engine::Vector3 rest = target->LocalScale();
    float t = 0.0f;
    while (t < PulseSeconds) {
        t += Engine::Time::DeltaTime();
        const float k = t / PulseSeconds;
        // Half a sine wave: size 1 at the start, 1.15 at 0.3 s and back to 1 at 0.6 s.
        const float factor = 1.0f + 0.15f * std::sin(std::numbers::pi_v<float> * k);
        if (!target) {
            co_return;
        }
        target->SetLocalScale(rest * factor);
        co_await Engine::WaitForNextFrame();
    }
    if (target) {
        // The last step usually overshoots 0.6 s, which puts the factor slightly below 1, so the
        // exact size is written back.
        target->SetLocalScale(rest);
    }
}

} // namespace Kelvaro::UI
