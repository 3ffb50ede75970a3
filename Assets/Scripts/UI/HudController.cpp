#include "UI/HudController.h"

namespace Kelvaro::UI {

// The HUD's texts and plates are wired with the HUD panel; until then there is nothing to show.
void HudController::Bind(const Core::GameState&) {}

// Nothing to punch without a score target.
void HudController::PunchScorePlate(float) {}

Engine::Ref<Engine::RectTransform> HudController::ScoreFlyTarget() const
{
    return {};
}

const std::vector<std::shared_ptr<const Engine::Sprite>>& HudController::GoldDigits() const
{
    return _goldDigits;
}

} // namespace Kelvaro::UI
