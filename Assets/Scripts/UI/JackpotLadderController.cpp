#include "UI/JackpotLadderController.h"

namespace Kelvaro::UI {

// The ladder's pills are wired with the jackpot ladder itself; until then there is nothing to show.
void JackpotLadderController::Bind(const Core::GameState&) {}

void JackpotLadderController::PulseTier(Core::JackpotTier) {}

} // namespace Kelvaro::UI
