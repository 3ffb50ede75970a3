#pragma once

#include "Core/GameData.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Tween/Tween.h"

#include <memory>
#include <vector>

namespace Engine {
class RectTransform;
class Text;
}

namespace Kelvaro::Core {
class GameState;
}

namespace Kelvaro::UI {

class SpriteNumber;

// The in-game HUD: balances, score, energy, level, tokens, streak and multiplier.
class HudController : public Engine::Component {
public:
    static constexpr float MinPunch = 0.05f;
    static constexpr float MaxPunch = 1.5f;

    // --- Set in the scene ---
    Engine::Ref<Engine::Text> coinsText;
    Engine::Ref<Engine::Text> gemsText;
    Engine::Ref<Engine::Text> energyText;
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<Engine::Text> streakText;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Text> multChip;
    Engine::Ref<SpriteNumber> coinsNumber;
    Engine::Ref<SpriteNumber> gemsNumber;
    Engine::Ref<SpriteNumber> scoreNumber;
    Engine::Ref<Engine::Text> tokensText;
    // Gives the energy readout its maximum; without it the maximum reads 30.
    std::shared_ptr<const Core::GameData> gameData;

    void Bind(const Core::GameState& state);
    void PunchScorePlate(float magnitude);
    // Where flying scores and texts aim; empty without a score number or text.
    Engine::Ref<Engine::RectTransform> ScoreFlyTarget() const;
    // The score number's digit sprites; empty without a score number.
    const std::vector<std::shared_ptr<const Engine::Sprite>>& GoldDigits() const;

private:
    Engine::Tween _scorePunchTween;
    Engine::Tween _scoreShakeTween;

    void BindAll(const Core::GameState& state);
    int EnergyMax() const;
    static void ShowValue(const Engine::Ref<SpriteNumber>& number, const Engine::Ref<Engine::Text>& text, int value);
    static void ShowChip(const Engine::Ref<Engine::Text>& chip, bool shown, const std::string& text);
};

} // namespace Kelvaro::UI
