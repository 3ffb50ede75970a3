/*
 * Copies the game state into the on-screen readouts and animates the score plate. Bind is a full
 * refresh that can be repeated after any state change, since it keeps nothing from the previous
 * call. Balances and score prefer a sprite number and fall back to plain text, and ScoreFlyTarget
 * follows the same preference, so the punch moves whichever score display is in use.
 */
#include "UI/Hud/HudController.h"

#include "Core/GameState.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Log.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "UI/Text/SpriteNumber.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Kelvaro::UI {

void HudController::Bind(const Core::GameState& state)
{
    // An exception is logged and goes no further; readouts later in BindAll's order then keep
    // their old contents until the next Bind.
    try {
        BindAll(state);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[HUD] Bind failed: ") + error.what());
    }
}

void HudController::BindAll(const Core::GameState& state)
{
    ShowValue(coinsNumber, coinsText, state.Coins);
    ShowValue(gemsNumber, gemsText, state.Gems);
    ShowValue(scoreNumber, scoreText, state.Score);
    if (energyText) {
        energyText->text = std::to_string(state.Energy) + "/" + std::to_string(EnergyMax());
    }
    if (levelText) {
        levelText->text = "LVL " + std::to_string(state.CurrentLevel);
    }
    if (tokensText) {
        tokensText->text = Engine::TextFormat::GroupDigits(state.LoyaltyTokens);
    }
    // The streak is shown one higher than it is stored: one win reads "COMBO x2", and no wins hide
    // the chip.
    ShowChip(streakText, state.WinStreak >= 1, "COMBO x" + std::to_string(state.WinStreak + 1));
    ShowChip(multChip, state.PendingMult >= 2, "x" + std::to_string(state.PendingMult) + " NEXT");
}

// The readout follows the data's maximum, so a level with another energy cap never reads a wrong total.
int HudController::EnergyMax() const
{
    return gameData ? gameData->EnergyMax : 30;
}

void HudController::ShowValue(const Engine::Ref<SpriteNumber>& number, const Engine::Ref<Engine::Text>& text, int value)
{
    if (number) {
        number->SetValue(value);
    } else if (text) {
        text->text = Engine::TextFormat::GroupDigits(value);
    }
}

void HudController::ShowChip(const Engine::Ref<Engine::Text>& chip, bool shown, const std::string& text)
{
    if (!chip) {
        return;
    }
    chip->GetGameObject()->SetActive(shown);
    if (shown) {
        chip->text = text;
    }
}

void HudController::PunchScorePlate(float magnitude)
{
    Engine::Ref<Engine::RectTransform> target = ScoreFlyTarget();
    if (!target) {
        return;
    }
    // The clamp keeps the duration between 0.25 and 0.45 s. A magnitude of 1 gives a punch of 0.3,
    // a shake strength of 12 and about 0.38 s.
    const float m = std::clamp(magnitude, MinPunch, MaxPunch);
    const float punch = 0.3f * m;
    const float duration = 0.25f + (0.45f - 0.25f) * (m - MinPunch) / (MaxPunch - MinPunch);
    // Both old tweens are stopped before the plate is reset; one still running would write over
    // the rest scale and rotation set below.
    _scorePunchTween.Kill(false);
    _scoreShakeTween.Kill(false);
    target->SetLocalScale(Engine::Vector3::One());
    target->SetLocalRotationZ(0.0f);
    // Around the rest values: the number's own count-up punch may hold the plate away from rest when
    // these start, and both must end with the plate upright at its size.
    _scorePunchTween =
        Engine::Tweens::PunchScaleAround(target, Engine::Vector3::One(), {punch, punch, punch}, duration, 6, 0.6f);
    _scoreShakeTween = Engine::Tweens::ShakeRotationAround(target, 0.0f, duration, 12.0f * m, 12, 60.0f, true);
}

Engine::Ref<Engine::RectTransform> HudController::ScoreFlyTarget() const
{
    if (scoreNumber) {
        return Engine::RefCast<Engine::RectTransform>(scoreNumber->GetTransform());
    }
    if (scoreText) {
        return scoreText->GetRectTransform();
    }
    return {};
}

const std::vector<std::shared_ptr<const Engine::Sprite>>& HudController::GoldDigits() const
{
    // Static, so the returned reference stays valid when there is no score number.
    static const std::vector<std::shared_ptr<const Engine::Sprite>> none;
    return scoreNumber ? scoreNumber->GetDigits() : none;
}

} // namespace Kelvaro::UI
