#pragma once

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Render/Sprite.h"

#include <memory>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Core {
class GameState;
}

namespace Kelvaro::UI {

// The in-game HUD: balances, score, energy, level, tokens, streak and multiplier.
class HudController : public Engine::Component {
public:
    void Bind(const Core::GameState& state);
    void PunchScorePlate(float magnitude);
    // Where flying scores and texts aim; empty without a score number or text.
    Engine::Ref<Engine::RectTransform> ScoreFlyTarget() const;
    // The score number's ten digit sprites; empty without them.
    const std::vector<std::shared_ptr<const Engine::Sprite>>& GoldDigits() const;

private:
    std::vector<std::shared_ptr<const Engine::Sprite>> _goldDigits;
};

} // namespace Kelvaro::UI
